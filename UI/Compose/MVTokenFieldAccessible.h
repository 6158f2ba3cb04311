#pragma once

#include <QAccessibleWidget>
#include <QHash>

class MVTokenField;

// What a screen reader finds in the recipients field: a list whose items are
// the recipients, each named by its name and number, then the line being
// typed. The tokens are painted, so their items are made here.
class MVTokenFieldAccessible : public QAccessibleWidget
{
public:
    explicit MVTokenFieldAccessible(MVTokenField *field);
    ~MVTokenFieldAccessible() override;

    // Makes every token field answer readers with this interface.
    static void installFactory();
    // What a reader says for a recipient: "name, number", or the number.
    static QString tokenName(const class MVTokenModel &token);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    MVTokenField *field() const;

private:
    int tokenCount() const;

    mutable QHash<int, QAccessible::Id> m_tokenItems;
};
