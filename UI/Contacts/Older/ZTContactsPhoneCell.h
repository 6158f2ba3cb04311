#pragma once

#include "Base/Cell/ZTTableViewCell.h"
#include "Contacts/Older/ZTContactsPhoneCellModel.h"

#include <functional>

class ZTImageView;
class ZTLabel;

// One number listed under an expanded contact row of the older contacts
// list: its custom label in a small box (none for the default label), the
// number and, in multi-select mode, its tick. A click in multi-select mode
// goes to the click handler; the row shows its entry again when the list
// posts ZTContactsPhoneCellReloadNotification for it.
class ZTContactsPhoneCell : public ZTTableViewCell
{
    Q_OBJECT
public:
    static constexpr int kTickSide = 24;

    explicit ZTContactsPhoneCell(QWidget *parent = nullptr);
    ~ZTContactsPhoneCell() override;

    ZTContactsPhoneCellModelPtr info() const { return m_info; }
    void setInfo(const ZTContactsPhoneCellModelPtr &info);
    void setClickHandler(std::function<void(ZTContactsPhoneCell *)> handler) { m_clickHandler = std::move(handler); }

    ZTLabel *tagLabel() const { return m_tagLabel; }
    ZTLabel *numberLabel() const { return m_numberLabel; }
    ZTImageView *checkImageView() const { return m_checkImageView; }

    // Frames of the parts in a content of width w and height h; the label
    // box has the size `tag` (empty: no label box).
    struct Frames
    {
        QRect tag;
        QRect number;
        QRect check;
    };
    static Frames frames(int w, int h, QSize tag);

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void layoutContentSubViewsFrame() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void applyColors(bool dark);

    ZTContactsPhoneCellModelPtr m_info;
    std::function<void(ZTContactsPhoneCell *)> m_clickHandler;
    ZTLabel *m_tagLabel = nullptr;
    ZTLabel *m_numberLabel = nullptr;
    ZTImageView *m_checkImageView = nullptr;
    QColor m_lineColor;
    bool m_pressed = false;
};
