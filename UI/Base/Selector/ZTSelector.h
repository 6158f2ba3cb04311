#pragma once

#include "Base/KKTemplateView.h"
#include "Base/Selector/ZTPopover.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class KKTableView;

// A short list of text options under an optional title, shown in a transient
// popover beside a view, with the current option checked. Choosing another
// option answers (true, its index) and closes; choosing the current one does
// nothing; dismissing the popover (a click elsewhere, Escape) answers
// (false, the current index). The answer comes at most once.
class ZTSelector : public KKTemplateView
{
    Q_OBJECT
public:
    using Result = std::function<void(bool changed, qint64 index)>;

    static constexpr double kRowHeight = 35;
    static constexpr double kTitleBarHeight = 40;
    static constexpr double kMinWidth = 180;
    static constexpr double kMaxWidth = 600;
    static constexpr double kMaxHeight = 380;

    explicit ZTSelector(QWidget *parent = nullptr);

    template <class T = ZTSelector>
    static T *popupInView(QWidget *view, const QString &title, const QStringList &options, Result result)
    {
        return popupInView<T>(view, title, options, -1, std::move(result));
    }
    template <class T = ZTSelector>
    static T *popupInView(QWidget *view, const QString &title, const QStringList &options, qint64 selectedIndex,
                          Result result)
    {
        return popupInView<T>(view, title, options, selectedIndex, ZTPopover::BottomEdge, std::nullopt,
                              std::move(result));
    }
    // With a delegate the popover asks it, not the selector, whether it may
    // close (so a dismissal then answers nothing by itself).
    template <class T = ZTSelector>
    static T *popupInView(QWidget *view, const QString &title, const QStringList &options, qint64 selectedIndex,
                          int preferredEdge, std::optional<ZTPopoverDelegate> delegate, Result result)
    {
        auto *popover = new ZTPopover(view ? view->window() : nullptr);
        T *selector = KKMake<T>();
        selector->present(popover, view, title, options, selectedIndex, preferredEdge, std::move(delegate),
                          std::move(result));
        return selector;
    }

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QStringList options() const { return m_options; }
    void setOptions(const QStringList &options) { m_options = options; }
    qint64 seletctIndex() const { return m_seletctIndex; }
    void setSeletctIndex(qint64 index) { m_seletctIndex = index; }
    const Result &block() const { return m_block; }
    void setBlock(Result block) { m_block = std::move(block); }
    ZTPopover *popover() const { return m_popover; }
    KKTableView *tableView() const { return m_tableView; }
    // 40 with a title, -35 without (the hidden empty header row).
    double titleBarHeight() const { return m_titleBarHeight; }

    double controlWidth() const;
    double controlHeight();
    void setUpContentSize();

    // The popover is being dismissed by the user.
    bool popoverShouldClose(ZTPopover *popover);
    // What a click on row `row` does.
    void chooseRow(qint64 row);

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void present(ZTPopover *popover, QWidget *view, const QString &title, const QStringList &options,
                 qint64 selectedIndex, int preferredEdge, std::optional<ZTPopoverDelegate> delegate, Result result);
    QWidget *cellForRow(qint64 row);
    QWidget *headerCell();

    KKTableView *m_tableView = nullptr;
    QPointer<ZTPopover> m_popover;
    Result m_block;
    QStringList m_options;
    double m_titleBarHeight = -kRowHeight;
    qint64 m_seletctIndex = -1;
    QString m_title;
};
