#pragma once

#include "Base/KKTemplateView.h"

class QLabel;
class ZTEditorCollectionView;

// The older editor's seal tool bar: the user's seals and an add tile in one
// strip. It only holds and lays out the strip.
class ZTFaxPageSealToolbar : public KKTemplateView
{
    Q_OBJECT
public:
    static constexpr QSize kSealItemSize{80, 80};

    explicit ZTFaxPageSealToolbar(QWidget *parent = nullptr);

    ZTEditorCollectionView *sealSelector() const { return m_selector; }

protected:
    void initSubviews() override;
    void initConstraints() override;

private:
    ZTEditorCollectionView *m_selector = nullptr;
};
