#include "Accessibility/KKAccessibleNaming.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace {

// The name this filter gave a widget, so a later pass can tell it from a
// name the screen set and bring it up to date.
constexpr const char *kDerivedNameProperty = "kkDerivedAccessibleName";

QString plainText(const QString &text)
{
    const QString plain = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    return plain.simplified();
}

// A title without its mnemonic marks ("&Apply" is read "Apply", "&&" is an
// ampersand, and one standing alone before a space stays).
QString withoutMnemonics(const QString &title)
{
    QString out;
    out.reserve(title.size());
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QChar c = title.at(i);
        if (c == QLatin1Char('&') && i + 1 < title.size()) {
            const QChar next = title.at(i + 1);
            if (next == QLatin1Char('&')) {
                out += c;
                ++i;
                continue;
            }
            if (!next.isSpace())
                continue;
        }
        out += c;
    }
    return plainText(out);
}

// A field title without the colon it ends with.
QString labelName(const QLabel *label)
{
    QString text = label->textFormat() == Qt::PlainText ? plainText(label->text()) : withoutMnemonics(label->text());
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed();
}

bool layoutContains(const QLayout *layout, const QWidget *target)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == target)
            return true;
        if (item->layout() && layoutContains(item->layout(), target))
            return true;
    }
    return false;
}

const QLabel *visibleLabel(QLayoutItem *item)
{
    auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr;
    return label && !label->isHidden() && !label->text().isEmpty() && label->pixmap().isNull() ? label : nullptr;
}

// The title that stands before item `index` of a layout: the label of its
// form row, the nearest label left of it in its grid row, or the label just
// before it in a box.
const QLabel *labelBeside(QLayout *layout, int index)
{
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        int row = -1;
        QFormLayout::ItemRole role = QFormLayout::LabelRole;
        form->getItemPosition(index, &row, &role);
        return role == QFormLayout::FieldRole ? visibleLabel(form->itemAt(row, QFormLayout::LabelRole)) : nullptr;
    }
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        for (int c = column - 1; c >= 0; --c) {
            if (const QLabel *label = visibleLabel(grid->itemAtPosition(row, c)))
                return label;
        }
        return nullptr;
    }
    if (qobject_cast<QBoxLayout *>(layout) && index > 0)
        return visibleLabel(layout->itemAt(index - 1));
    return nullptr;
}

const QLabel *labelInLayout(QLayout *layout, const QWidget *target)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        const bool direct = item->widget() == target;
        if (!direct && !(item->layout() && layoutContains(item->layout(), target)))
            continue;
        if (!direct) {
            if (const QLabel *inner = labelInLayout(item->layout(), target))
                return inner;
        }
        return labelBeside(layout, i);
    }
    return nullptr;
}

// The label that titles a control: a label whose buddy it is, or the one
// beside it (or beside the composite it sits in, such as a framed field) in
// its parent's layout.
QString labelFor(const QWidget *widget)
{
    const QWidget *target = widget;
    for (int depth = 0; depth < 3 && target && !target->isWindow(); ++depth) {
        QWidget *parent = target->parentWidget();
        if (!parent)
            break;
        for (const QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            if (label->buddy() == widget)
                return labelName(label);
        }
        if (parent->layout()) {
            if (const QLabel *label = labelInLayout(parent->layout(), target))
                return labelName(label);
        }
        target = parent;
    }
    return {};
}

// A tool tip of the control or of the composite it is part of.
QString toolTipFor(const QWidget *widget)
{
    const QWidget *source = widget;
    for (int depth = 0; depth < 2 && source; ++depth, source = source->parentWidget()) {
        if (!source->toolTip().isEmpty())
            return plainText(source->toolTip());
        if (source->isWindow())
            break;
    }
    return {};
}

QString firstOf(std::initializer_list<QString> candidates)
{
    for (const QString &candidate : candidates) {
        if (!candidate.isEmpty())
            return candidate;
    }
    return {};
}

// A line edit that is the editing part of a pop-up or spin box is named
// with its owner.
bool isInnerEditor(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return qobject_cast<const QLineEdit *>(widget)
        && (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent));
}

} // namespace

void KKAccessibleNaming::install()
{
    static QPointer<KKAccessibleNaming> filter;
    if (filter || !qApp)
        return;
    filter = new KKAccessibleNaming(qApp);
    qApp->installEventFilter(filter);
}

bool KKAccessibleNaming::isControl(const QWidget *widget)
{
    if (!widget || isInnerEditor(widget))
        return false;
    if (qobject_cast<const QScrollBar *>(widget))
        return false;
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QAbstractSlider *>(widget);
}

QString KKAccessibleNaming::derivedName(const QWidget *widget)
{
    if (!widget)
        return {};
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return firstOf({withoutMnemonics(button->text()), toolTipFor(widget), labelFor(widget)});
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return firstOf({plainText(edit->placeholderText()), labelFor(widget), toolTipFor(widget)});
    if (auto *edit = qobject_cast<const QTextEdit *>(widget))
        return firstOf({plainText(edit->placeholderText()), labelFor(widget), toolTipFor(widget)});
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(widget))
        return firstOf({plainText(edit->placeholderText()), labelFor(widget), toolTipFor(widget)});
    if (auto *combo = qobject_cast<const QComboBox *>(widget)) {
        const QString placeholder = combo->lineEdit() ? plainText(combo->lineEdit()->placeholderText()) : QString();
        return firstOf({labelFor(widget), toolTipFor(widget), placeholder, plainText(combo->placeholderText())});
    }
    return firstOf({labelFor(widget), toolTipFor(widget)});
}

void KKAccessibleNaming::nameWidget(QWidget *widget)
{
    if (!isControl(widget))
        return;
    const QString current = widget->accessibleName();
    const QString given = widget->property(kDerivedNameProperty).toString();
    if (!current.isEmpty() && current != given)
        return;
    // A titled button is read by its title, which follows the language by itself.
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    const QString name = button && !button->text().isEmpty() ? QString() : derivedName(widget);
    if (name == current)
        return;
    widget->setProperty(kDerivedNameProperty, name);
    widget->setAccessibleName(name);
}

bool KKAccessibleNaming::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::ToolTipChange:
    case QEvent::LanguageChange:
        if (watched->isWidgetType())
            nameWidget(static_cast<QWidget *>(watched));
        break;
    default:
        break;
    }
    return false;
}
