#pragma once

#include "Imaging/Page/ZTFaxPage.h"
#include "PageEditor/ZTFaxPageContentViewProtocol.h"

class ZTFaxPageContainerView;
class ZTFaxPageContentViewDelegate;
class ZTFaxPageDocumentView;
class ZTFaxPageDrawGraffitoView;
class ZTFaxPageDrawGraffitoViewDelegate;
class ZTFaxPageGraffitiView;

// The layers both page editors show a fax page in, bottom to top: the white
// page with its cover picture and pictures, the drawings, the markup (texts
// and seals) and the pen layer that takes new strokes. All are items of
// `document`, which the editor puts in its scroll view and owns from then on.
struct ZTFaxPageEditorLayers
{
    ZTFaxPageDocumentView *document = nullptr;
    ZTFaxPageContainerView *content = nullptr;
    ZTFaxPageGraffitiView *graffiti = nullptr;
    ZTFaxPageContainerView *markup = nullptr;
    ZTFaxPageDrawGraffitoView *pen = nullptr;

    // The page's element views are appended to `contentViews` and
    // `markupViews`; page pictures take no focus (a click goes through to
    // the document). The pen layer starts hidden.
    static ZTFaxPageEditorLayers build(const ZTFaxPage &page, ZTFaxPageContentViewDelegate *elements,
                                       ZTFaxPageDrawGraffitoViewDelegate *pen, ZTFaxPageContentViewList &contentViews,
                                       ZTFaxPageContentViewList &markupViews);
};
