#pragma once

#include "Base/MVBaseView.h"

#include <QList>
#include <QRect>

class MVThemeButton;
class MVToolbarButton;

// The bar a fax list shows while several faxes are being selected: a centred
// group of equally wide action buttons chosen by the list type (favourite and
// delete for the inbox and outbox, restore and delete for the recycle bin,
// delete alone otherwise) and a done pill at the right end. It only arranges
// and titles its buttons; the list connects them and shows or hides the bar.
// Clicks on its empty parts stop here.
class MVFaxMultipleSelectingToolbar : public MVBaseView
{
    Q_OBJECT
public:
    static constexpr int kMinimumButtonWidth = 70;
    static constexpr int kButtonSpacing = 5;
    static constexpr int kButtonHeight = 50;
    static constexpr int kDoneHeight = 26;
    static constexpr int kDoneRightMargin = 20;

    explicit MVFaxMultipleSelectingToolbar(quint64 listType = 0, QWidget *parent = nullptr);

    quint64 listType() const { return m_listType; }
    void setListType(quint64 listType);

    const QList<MVToolbarButton *> &buttons() const { return m_buttons; }
    MVToolbarButton *deleteButton();
    MVToolbarButton *favoriteButton();
    MVToolbarButton *restoreButton();
    MVThemeButton *doneButton();
    QWidget *separatorView();

    // Where everything goes in a bar of `size`: the action buttons (widest
    // intrinsic width, at least 70, 5 apart, centred both ways), the done
    // pill of `doneWidth` 20 from the right, and the bottom line.
    struct Layout
    {
        QList<QRect> buttons;
        QRect done;
        QRect separator;
    };
    static Layout layoutFrames(QSize size, const QList<int> &buttonWidths, int doneWidth);

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void relayout();
    MVToolbarButton *makeButton(const QString &imageName);

    quint64 m_listType = 0;
    QList<MVToolbarButton *> m_buttons;
    MVToolbarButton *m_deleteButton = nullptr;
    MVToolbarButton *m_favoriteButton = nullptr;
    MVToolbarButton *m_restoreButton = nullptr;
    MVThemeButton *m_doneButton = nullptr;
    QWidget *m_separatorView = nullptr;
};
