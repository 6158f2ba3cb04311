/*
 * Builds the stacked items that a page editor shows for one fax page. Everything hangs under a
 * document item sized by the geometry helper. The content, graffiti, markup and pen layers are its
 * children, created in that order, so with equal z-values each later sibling paints above the
 * earlier ones. Each layer is placed at the page's top-left and then works in page coordinates
 * from (0, 0). Element views come from each view class's factory, which also appends them to the
 * caller's lists; the returned struct only holds raw pointers into the item tree.
 */
#include "PageEditor/ZTFaxPageEditorLayers.h"

#include "PageEditor/ZTFaxPageDocumentView.h"
#include "PageEditor/ZTFaxPageDrawGraffitoView.h"
#include "PageEditor/ZTFaxPageEditorGeometry.h"
#include "PageEditor/ZTFaxPageGraffitiView.h"
#include "PageEditor/ZTFaxPageImageView.h"
#include "PageEditor/ZTFaxPageTextView.h"

#include <QGraphicsPixmapItem>
#include <algorithm>

ZTFaxPageEditorLayers ZTFaxPageEditorLayers::build(const ZTFaxPage &page, ZTFaxPageContentViewDelegate *elements,
                                                   ZTFaxPageDrawGraffitoViewDelegate *pen,
                                                   ZTFaxPageContentViewList &contentViews,
                                                   ZTFaxPageContentViewList &markupViews)
{
    namespace Geometry = ZTFaxPageEditorGeometry;
    ZTFaxPageEditorLayers layers;
    const QSizeF pageSize = page.size();
    // The page rect's top-left in document coordinates; every layer is moved here so that its own
    // origin is the page corner.
    const QPointF pageOrigin = Geometry::pageRect(pageSize).topLeft();
    layers.document = new ZTFaxPageDocumentView(Geometry::documentRect(pageSize));

    layers.content = new ZTFaxPageContainerView(pageSize, Qt::white, layers.document);
    layers.content->setPos(pageOrigin);
    if (page.isFaxCover() && !page.faxCoverImage().isNull()) {
        const QImage cover = page.faxCoverImage().image();
        auto *background = new QGraphicsPixmapItem(QPixmap::fromImage(cover), layers.content);
        background->setTransformationMode(Qt::SmoothTransformation);
        // Stretches the cover to exactly the page size on each axis, whatever its pixel count. For
        // example, a 1700×2200 image on a 595×842 page scales by 0.35 and about 0.383. The max(1,
        // …) keeps an image of zero width or height from dividing by zero.
        background->setTransform(QTransform::fromScale(pageSize.width() / std::max(1, cover.width()),
                                                       pageSize.height() / std::max(1, cover.height())));
        // The cover takes no buttons, so presses reach the document beneath it.
        background->setAcceptedMouseButtons(Qt::NoButton);
    }
    for (const ZTFaxContentPtr &content : page.contents())
        ZTFaxPageImageView::viewWithContent(content, elements, layers.content, contentViews)->setDisabledFocused(true);

    layers.graffiti = new ZTFaxPageGraffitiView(pageSize, layers.document);
    layers.graffiti->setPos(pageOrigin);
    layers.graffiti->setContents(page.graffiti());

    layers.markup = new ZTFaxPageContainerView(pageSize, Qt::transparent, layers.document);
    layers.markup->setPos(pageOrigin);
    for (const ZTFaxContentPtr &content : page.markup()) {
        // Markup of any other type gets no view and is not added to markupViews.
        if (content->contentType() == ZTFaxContent::Text)
            ZTFaxPageTextView::viewWithContent(content, elements, layers.markup, markupViews);
        else if (content->contentType() == ZTFaxContent::Stamp)
            ZTFaxPageImageView::viewWithContent(content, elements, layers.markup, markupViews);
    }

    layers.pen = new ZTFaxPageDrawGraffitoView(pageSize, layers.document);
    layers.pen->setPos(pageOrigin);
    layers.pen->setVisible(false);
    layers.pen->setDelegate(pen);
    return layers;
}
