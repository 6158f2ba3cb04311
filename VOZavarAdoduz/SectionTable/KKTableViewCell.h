#pragma once

#include "Base/KKTemplateView.h"
#include "SectionTable/KKTableViewCellLayout.h"

#include <QMarginsF>
#include <QPointer>

class KKImageView;
class KKTableRowView;
class KKTableView;
class QLabel;

// The standard cell of a sectioned table: an optional image at the left, a
// text label, a detail label (styles 1 to 3) and an optional accessory at
// the right, laid out by KKTableViewCellLayout in one of six styles:
//   0 text alone; 1 text left, detail right; 2 text in a right-aligned 30 %
//   column, detail in the rest (no image); 3 detail below the text;
//   4 bold title (section headers of a plain table); 5 dimmed title
//   (section headers of a grouped table).
// Its separator inset follows the start of its text. It lays out again
// whenever a label's text or font or the image changes; in a table that
// measures heights it reports the height it needs whenever it lays out.
class KKTableViewCell : public KKTemplateView
{
    Q_OBJECT
public:
    explicit KKTableViewCell(int style = 0, const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    int style() const { return m_style; }
    void setStyle(int style);

    KKImageView *imageView();          // null in style 2
    QLabel *textLabel();
    QLabel *detailTextLabel();         // null outside styles 1 to 3
    QWidget *accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget *view);
    int accessoryType() const { return m_accessoryType; }
    void setAccessoryType(int type);   // 0 none, 1 disclosure chevron, 2 check mark

    QMarginsF padding() const { return m_padding; }
    void setPadding(const QMarginsF &padding);
    double interitemSpacing() const { return m_interitemSpacing; }
    void setInteritemSpacing(double spacing) { m_interitemSpacing = spacing; }
    double lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double spacing) { m_lineSpacing = spacing; }
    QMarginsF separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const QMarginsF &inset);
    bool usesCustomSeparatorInset() const { return m_usesCustomSeparatorInset; }
    void setUsesCustomSeparatorInset(bool uses) { m_usesCustomSeparatorInset = uses; }
    double rowHeight() const { return m_rowHeight; }

    QString reuseIdentifier() const;
    void setReuseIdentifier(const QString &identifier);

    KKTableView *kktableView() const;
    KKTableRowView *tableRowView() const;
    bool isSelected() const;
    void setSelected(bool selected);
    bool usesAutomaticRowHeights() const;

    // Lays the parts out for the current size (or, with automatic heights,
    // measures the height) and reports a changed height to the table.
    void layoutCellSubviews();
    // What layoutCellSubviews computes, for a given width.
    KKTableViewCellLayout::Result computeLayout(double width, double height, bool automatic);

protected:
    friend class KKTableRowView;
    virtual void selectionDidChange() {}
    // The row's selected state changed: text colours follow, then the hook.
    void selectionStateChanged();
    // The row's background style changed without a selection change.
    void backgroundStyleChanged() { applyStyle(); }
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateAppearance() override;

private:
    QLabel *makeLabel();
    void applyStyle();

    int m_style = 0;
    QPointer<KKImageView> m_imageView;
    QPointer<QLabel> m_textLabel;
    QPointer<QLabel> m_detailLabel;
    QPointer<QWidget> m_accessoryView;
    QPointer<KKImageView> m_accessoryImageView;
    int m_accessoryType = 0;
    QMarginsF m_padding{15, 10, 15, 10};
    double m_interitemSpacing = 10;
    double m_lineSpacing = 5;
    QMarginsF m_separatorInset;
    bool m_usesCustomSeparatorInset = false;
    double m_rowHeight = 0;
    bool m_layingOut = false;
};
