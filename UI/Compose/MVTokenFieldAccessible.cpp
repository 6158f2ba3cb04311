/*
 * Gives screen readers a list view of the token field: each painted token becomes a list item made
 * on demand, followed by the field's real child widgets. A factory installed once maps every
 * MVTokenField to an MVTokenFieldAccessible. That interface numbers the tokens first and the
 * widget children after them, and caches one registered TokenAccessible per token index in
 * m_tokenItems. Each item reads its token live by index, so when tokens are removed, a cached item
 * with too high an index reports itself invalid and invisible instead of being rebuilt; the cached
 * items are released when the field's interface is destroyed.
 */
#include "Compose/MVTokenFieldAccessible.h"

#include "Compose/MVTokenField.h"

#include <QPointer>

namespace {

// One painted recipient: an item of the field's list, read as
// "name, number" (or the number alone).
class TokenAccessible : public QAccessibleInterface
{
public:
    TokenAccessible(MVTokenField *field, int index)
        : m_field(field), m_index(index)
    {
    }

    // Valid while the field lives and the index still names a committed token; the QPointer reads
    // as null once the field is deleted.
    bool isValid() const override { return m_field && m_index < m_field->tokens().size(); }
    // A token has no QObject of its own because it exists only as painting; the field's interface
    // is its parent.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_field ? m_field->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_field.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid() || kind != QAccessible::Name)
            return QString();
        // The token is looked up on every call, so a shifted or changed token list changes what
        // this item says without recreating it.
        return MVTokenFieldAccessible::tokenName(*m_field->tokens().at(m_index));
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect frame = m_field->tokenFrame(m_index);
        // Token frames are field-local, so the top-left corner is moved to screen coordinates; an
        // index past the laid-out frames yields an empty rect from QList::value.
        return QRect(m_field->mapToGlobal(frame.topLeft()), frame.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.invisible = !isValid() || !m_field->isVisible();
        return state;
    }

private:
    QPointer<MVTokenField> m_field;
    int m_index;
};

QAccessibleInterface *tokenFieldFactory(const QString &className, QObject *object)
{
    // The class name must match exactly, and qobject_cast then confirms the type before an
    // interface is built.
    if (className == QLatin1String("MVTokenField"))
        if (auto *field = qobject_cast<MVTokenField *>(object))
            return new MVTokenFieldAccessible(field);
    return nullptr;
}

} // namespace

MVTokenFieldAccessible::MVTokenFieldAccessible(MVTokenField *field)
    : QAccessibleWidget(field, QAccessible::List)
{
}

MVTokenFieldAccessible::~MVTokenFieldAccessible()
{
    // Every item was registered in child(), so deleting it by id releases it together with this
    // interface.
    for (const QAccessible::Id id : std::as_const(m_tokenItems))
        QAccessible::deleteAccessibleInterface(id);
}

void MVTokenFieldAccessible::installFactory()
{
    // The static local runs this lambda only once, so repeated calls install the factory a single
    // time.
    static const bool installed = [] {
        QAccessible::installFactory(tokenFieldFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString MVTokenFieldAccessible::tokenName(const MVTokenModel &token)
{
    // Example: name "Sales" and number "5551234" give "Sales, 5551234"; an empty name, or a name
    // equal to the number, gives just "5551234".
    if (token.recipient.isEmpty() || token.recipient == token.number)
        return token.number;
    return QStringLiteral("%1, %2").arg(token.recipient, token.number);
}

MVTokenField *MVTokenFieldAccessible::field() const
{
    return static_cast<MVTokenField *>(widget());
}

int MVTokenFieldAccessible::tokenCount() const
{
    return int(field()->tokens().size());
}

int MVTokenFieldAccessible::childCount() const
{
    return tokenCount() + QAccessibleWidget::childCount();
}

QAccessibleInterface *MVTokenFieldAccessible::child(int index) const
{
    const int tokens = tokenCount();
    if (index < 0)
        return nullptr;
    // Example: with 3 tokens and one widget child, index 3 maps to widget child 0.
    if (index >= tokens)
        return QAccessibleWidget::child(index - tokens);
    auto found = m_tokenItems.constFind(index);
    if (found != m_tokenItems.constEnd())
        return QAccessible::accessibleInterface(*found);
    // Made on first request and registered so it gets an id; the cached id makes later calls
    // return the same interface.
    auto *item = new TokenAccessible(field(), index);
    m_tokenItems.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int MVTokenFieldAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (auto it = m_tokenItems.constBegin(); it != m_tokenItems.constEnd(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key() < tokenCount() ? it.key() : -1;
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    // Widget children are numbered after the tokens, matching child().
    return widgetIndex < 0 ? -1 : widgetIndex + tokenCount();
}

QAccessibleInterface *MVTokenFieldAccessible::childAt(int x, int y) const
{
    // Readers pass screen coordinates while token frames are local; a point on no token falls
    // through to the widget children.
    const QPoint local = field()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < tokenCount(); ++i)
        if (field()->tokenFrame(i).contains(local))
            return child(i);
    return QAccessibleWidget::childAt(x, y);
}
