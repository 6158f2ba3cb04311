#pragma once

// What the page editors' pictures do on the letter page: one stored seal for
// the seal strip, and a signature scrawled in the letter's signature box.

#include "Model/Seal/ZTSealModel.h"
#include "PageEditor/ZTFaxPageDrawGraffitoView.h"

#include <cmath>

// The stored seals replaced by the one `stamp`.
inline void shotStoreOnlySeal(const ZTImage &stamp)
{
    for (const ZTSealModelPtr &stored : ZTSealModel::seals())
        stored->remove();
    ZTSealModel(stamp).saveWithSeal();
}

// A freehand signature, then an oval from `ovalFrom` to `ovalTo`; the pen is
// left on freehand, as a user would leave it.
inline void shotDrawSignatureAndOval(ZTFaxPageDrawGraffitoView *drawing, QPointF ovalFrom, QPointF ovalTo)
{
    drawing->setLineWidth(6);
    drawing->setGraffitiType(ZTFaxContent::Freehand);
    drawing->beginStroke(QPointF(1100, 1750));
    for (int i = 1; i <= 30; ++i)
        drawing->continueStroke(QPointF(1100 + i * 12, 1750 + 40 * std::sin(i / 3.0)));
    drawing->endStroke(QPointF(1460, 1760));
    drawing->setGraffitiType(ZTFaxContent::Oval);
    drawing->beginStroke(ovalFrom);
    drawing->endStroke(ovalTo);
    drawing->setGraffitiType(ZTFaxContent::Freehand);
}
