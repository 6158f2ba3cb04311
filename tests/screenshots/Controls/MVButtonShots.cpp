// Themed buttons, toolbar buttons, the segmented control, badges and the profile picture.
#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/MVBadgeLabel.h"
#include "Base/Button/MVButton.h"
#include "Base/Button/MVCancelButton.h"
#include "Base/Button/MVCheckBox.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/Button/MVRadioButton.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/Button/MVThemeIconButton.h"
#include "Base/Button/MVToolbarButton.h"
#include "Base/Button/ZTBadgeLabel.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/ZTAppearance.h"
#include "ZTScreenshotRegistry.h"

#include <QEnterEvent>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

// Creates the window and hands its grid back through the reference, so the caller can add caption
// and content rows. The window owns the grid.
QWidget *gridWindow(QGridLayout *&grid)
{
    auto *window = new QWidget;
    window->setAutoFillBackground(true);
    grid = new QGridLayout(window);
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(16);
    return window;
}

// Right-aligned so each caption sits against its widgets in column 1. The label has no parent
// until it is added to a layout.
QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Packs the widgets side by side at their own sizes; the trailing stretch keeps them on the left.
QWidget *row(std::initializer_list<QWidget *> widgets)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    for (QWidget *w : widgets)
        layout->addWidget(w, 0, Qt::AlignVCenter);
    layout->addStretch();
    return box;
}

// Sends a synthetic enter event on the next turn of the event loop, after the widget has been
// placed. Because the widget is the timer's context, the call is dropped if the widget is deleted
// first. The same point is used for the local, scene and global positions.
void hover(QWidget *widget)
{
    QTimer::singleShot(0, widget, [widget] {
        QEnterEvent event(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
        QApplication::sendEvent(widget, &event);
    });
}

} // namespace

static ZTScreenshotRegistrar themed{"MVThemeButton", "themed-buttons", {520, 300}, [] {
    QGridLayout *grid = nullptr;
    QWidget *window = gridWindow(grid);

    auto *text = new MVButton;
    text->setText(QStringLiteral("Forgot password?"));
    auto *cancel = new MVCancelButton;
    cancel->setText(QStringLiteral("Cancel"));
    cancel->setFixedSize(110, 36);
    grid->addWidget(caption(QStringLiteral("Text, cancel")), 0, 0);
    grid->addWidget(row({text, cancel}), 0, 1);

    auto *pill = new MVThemeButton;
    pill->setText(QStringLiteral("Sign in"));
    pill->setFixedSize(120, 36);
    auto *iconPill = new MVThemeIconButton;
    iconPill->setIcon(QIcon(QStringLiteral(":/images/kk_send.svg")));
    iconPill->setText(QStringLiteral("Send fax"));
    // The width comes from the icon-and-text size hint, while the height is fixed at 36 to match
    // the other pills.
    iconPill->setFixedSize(iconPill->sizeHint().width(), 36);
    grid->addWidget(caption(QStringLiteral("Theme pills")), 1, 0);
    grid->addWidget(row({pill, iconPill}), 1, 1);

    auto *confirm = new MVConfirmButton;
    confirm->setText(QStringLiteral("Uploading"));
    confirm->setFixedSize(150, 36);
    // Shown with loading on, next to a disabled button, so both states appear on one row.
    confirm->setLoading(true);
    auto *disabled = new MVThemeButton;
    disabled->setText(QStringLiteral("Next"));
    disabled->setFixedSize(100, 36);
    disabled->setEnabled(false);
    grid->addWidget(caption(QStringLiteral("Loading, disabled")), 2, 0);
    grid->addWidget(row({confirm, disabled}), 2, 1);

    auto *off = new MVCheckBox;
    off->setText(QStringLiteral("Cover page"));
    auto *on = new MVCheckBox;
    on->setText(QStringLiteral("Fine resolution"));
    on->setChecked(true);
    grid->addWidget(caption(QStringLiteral("Check boxes")), 3, 0);
    grid->addWidget(row({off, on}), 3, 1);

    QIcon dot;
    // The Off and On files give unchecked and checked radios different dots.
    dot.addFile(QStringLiteral(":/images/main_menu_radio_dot.svg"), QSize(), QIcon::Normal, QIcon::Off);
    dot.addFile(QStringLiteral(":/images/main_menu_radio_dot_selected.svg"), QSize(), QIcon::Normal, QIcon::On);
    QList<QWidget *> radios;
    for (int i = 0; i < 3; ++i) {
        auto *radio = new MVRadioButton;
        radio->setIcon(dot);
        radio->setIconSize(QSize(16, 16));
        radio->setFixedSize(28, 28);
        // Only the middle radio is checked.
        radio->setChecked(i == 1);
        radios << radio;
    }
    grid->addWidget(caption(QStringLiteral("Radio buttons")), 4, 0);
    // The indexes 0 to 2 rely on the loop above making exactly three radios.
    grid->addWidget(row({radios[0], radios[1], radios[2]}), 4, 1);
    // Row 5, below the last used row, takes the extra height so the filled rows stay at the top.
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);
    return window;
}};

static ZTScreenshotRegistrar toolbar{"MVToolbarButton", "toolbar", {520, 150}, [] {
    auto *window = new QWidget;
    window->setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(window);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    struct Item
    {
        const char *image;
        const char *title;
    } const items[] = {{"main_menu_send_fax", "Send fax"},
                       {"kk_trash", "Delete"},
                       {"kk_star", "Favourite"},
                       {"main_import_fax_files", "Import fax files"},
                       {"kk_restore", ""}};
    int index = 0;
    for (const Item &item : items) {
        auto *button = new MVToolbarButton;
        // The width limit is set before sizeHint is read below, so the hint is computed with it.
        button->setPreferredMaxLayoutWidth(84);
        button->setImage(QIcon(QStringLiteral(":/images/%1.svg").arg(QLatin1String(item.image))));
        button->setTitle(QString::fromLatin1(item.title));
        // The size hint is widened to at least 64, so short titles still get a 64-wide button.
        button->setFixedSize(button->sizeHint().expandedTo(QSize(64, 0)));
        // index is incremented on every pass, so only the second item, "Delete", is hovered.
        if (index++ == 1)
            hover(button);
        // Top alignment lines up buttons of different heights along their top edges.
        layout->addWidget(button, 0, Qt::AlignTop);
    }
    layout->addStretch();
    return window;
}};

static ZTScreenshotRegistrar segmented{"ZTSegmentedControl", "modes", {460, 170}, [] {
    QGridLayout *grid = nullptr;
    QWidget *window = gridWindow(grid);
    // The appearance is read once; every control made by the lambda uses that value.
    const bool light = KKIsLightAppearance();
    auto make = [&](int mode, int selected, const QStringList &labels) {
        auto *control = KKMake<ZTSegmentedControl>();
        control->setLabels(labels, mode, QColor(0xD5, 0x01, 0x7A));
        if (light)
            control->setUpLightModeStyleWithTintColor(QColor(0xD5, 0x01, 0x7A));
        else
            control->setUpDarkModeStyle();
        control->setFixedSize(300, 26);
        // A negative value leaves the control with no selected segment, as the momentary row does.
        if (selected >= 0)
            control->setSelectedSegment(selected);
        return control;
    };
    grid->addWidget(caption(QStringLiteral("Select one")), 0, 0);
    grid->addWidget(make(0, 1, {QStringLiteral("Inbox"), QStringLiteral("Sent"), QStringLiteral("Drafts")}), 0, 1);
    auto *any = make(1, 0, {QStringLiteral("Fine"), QStringLiteral("Colour"), QStringLiteral("Cover")});
    // The lambda has already selected segment 0; this selects segment 2 on the same control.
    any->setSelectedSegment(2);
    grid->addWidget(caption(QStringLiteral("Select any")), 1, 0);
    grid->addWidget(any, 1, 1);
    grid->addWidget(caption(QStringLiteral("Momentary")), 2, 0);
    // Modes 0, 1 and 2 each appear once, next to their caption; the mode 2 row has four labels.
    grid->addWidget(make(2, -1, {QStringLiteral("Rotate"), QStringLiteral("Zoom in"), QStringLiteral("Zoom out"),
                                 QStringLiteral("Fit")}),
                    2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    return window;
}};

static ZTScreenshotRegistrar badges{"ZTBadgeLabel", "badges-and-profile", {460, 180}, [] {
    QGridLayout *grid = nullptr;
    QWidget *window = gridWindow(grid);
    QList<QWidget *> zt;
    // Sized with getSize() after the number is set, so each badge fits its digits.
    for (qint64 n : {5, 42, 1000}) {
        auto *badge = new ZTBadgeLabel;
        badge->setNumber(n);
        badge->setFixedSize(badge->getSize());
        zt << badge;
    }
    grid->addWidget(caption(QStringLiteral("Badges")), 0, 0);
    QList<QWidget *> mv;
    for (qint64 n : {3, 128, 5000}) {
        auto *badge = new MVBadgeLabel;
        // The colours are set before the number, and the size hint is read only after both.
        badge->setBadgeColors(QColor(0xD5, 0x01, 0x7A), Qt::white);
        badge->setNumber(n);
        badge->setFixedSize(badge->sizeHint());
        mv << badge;
    }
    // The indexes rely on each loop producing exactly three badges.
    grid->addWidget(row({zt[0], zt[1], zt[2], mv[0], mv[1], mv[2]}), 0, 1);

    // No title is set, so this button shows the empty state.
    auto *empty = new ZTProfilePicBtn;
    empty->setFixedSize(40, 40);
    auto *initials = new ZTProfilePicBtn;
    initials->setFixedSize(40, 40);
    initials->setTitle(QStringLiteral("JM"), QColor(0x3E, 0x8E, 0xD0));
    auto *large = new ZTProfilePicBtn;
    large->setFixedSize(64, 64);
    large->setTitle(QStringLiteral("AK"), QColor(0x2E, 0xA0, 0x6B));
    auto *editable = new ZTProfilePicBtn;
    editable->setFixedSize(64, 64);
    editable->setTitle(QStringLiteral("AK"), QColor(0x2E, 0xA0, 0x6B));
    // Only this button can be edited, and it is the one hovered on the next line.
    editable->setAllowsEdit(true);
    hover(editable);
    grid->addWidget(caption(QStringLiteral("Profile picture")), 1, 0);
    grid->addWidget(row({empty, initials, large, editable}), 1, 1);
    grid->setColumnStretch(1, 1);
    // Row 2 takes the spare height so both rows stay at the top.
    grid->setRowStretch(2, 1);
    return window;
}};
