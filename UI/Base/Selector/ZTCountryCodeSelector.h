#pragma once

#include "Base/KKTemplateView.h"
#include "Base/Selector/ZTPopover.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"

#include <QList>
#include <QPointer>
#include <functional>

class KKTableView;

// The international calling codes with flag and country name in a transient
// popover (380 x 300) beside a view, scrolled to the current entry, which is
// drawn on the accent colour. Choosing another entry answers (row, entry)
// and closes; choosing the current one does nothing; a dismissal answers
// nothing.
class ZTCountryCodeSelector : public KKTemplateView
{
    Q_OBJECT
public:
    using Result = std::function<void(qint64 row, ZTCountryCodeModelPtr entry)>;

    static constexpr double kRowHeight = 35;
    static constexpr double kHeaderHeight = 40;
    static constexpr int kWidth = 380;
    static constexpr int kHeight = 300;

    explicit ZTCountryCodeSelector(QWidget *parent = nullptr);

    // The shared list, at the current entry's place (the first for none or
    // one not in the list).
    template <class T = ZTCountryCodeSelector>
    static T *showSelectorAtView(QWidget *view, const ZTCountryCodeModelPtr &selected, Result result)
    {
        return showSelectorAtView<T>(view, ZTCountryCodeModel::countryCodes(), selected ? selected->index() : 0,
                                     std::move(result));
    }
    template <class T = ZTCountryCodeSelector>
    static T *showSelectorAtView(QWidget *view, const QList<ZTCountryCodeModelPtr> &codes, qint64 selectedIndex,
                                 Result result)
    {
        auto *popover = new ZTPopover(view ? view->window() : nullptr);
        T *selector = KKMake<T>();
        selector->present(popover, view, codes, selectedIndex, std::move(result));
        return selector;
    }

    QString title() const { return m_title; }
    QList<ZTCountryCodeModelPtr> codes() const { return m_codes; }
    qint64 selectedIndex() const { return m_selectedIndex; }
    const Result &resultBlock() const { return m_resultBlock; }
    ZTPopover *popover() const { return m_popover; }
    KKTableView *tableView() const { return m_tableView; }

    // What a click on row `row` does.
    void chooseRow(qint64 row);

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void present(ZTPopover *popover, QWidget *view, const QList<ZTCountryCodeModelPtr> &codes, qint64 selectedIndex,
                 Result result);
    QWidget *cellForRow(qint64 row);
    QWidget *headerCell();

    KKTableView *m_tableView = nullptr;
    QPointer<ZTPopover> m_popover;
    Result m_resultBlock;
    QList<ZTCountryCodeModelPtr> m_codes;
    qint64 m_selectedIndex = 0;
    QString m_title;
};
