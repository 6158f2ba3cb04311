// Image-title buttons in each image position, and the pudding button at rest,
// lifted and squeezed.
#include "ZTScreenshotRegistry.h"

#include "Appearance/KKAppearanceManager.h"
#include "Button/KKImageTitleButton.h"
#include "Button/KKLoopRotateView.h"
#include "Button/KKPuddingButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The grey is chosen once, from the appearance in effect when the caption is made; later
// appearance changes do not update it.
QLabel *buttonShotsCaption(const QString &text)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, KKIsLightAppearance() ? QColor(0x6d, 0x6d, 0x72) : QColor(0x98, 0x98, 0x9f));
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Returns a new widget that holds the given one; the caller places the box, not the button.
QWidget *framed(QWidget *button)
{
    // A hairline box shows each button's own bounds.
    auto *box = new QWidget;
    // The id selector "#box" matches only this object name, so the dashed border does not reach
    // the button inside.
    box->setObjectName("box");
    box->setStyleSheet(KKIsLightAppearance() ? "#box { border: 1px dashed rgba(0,0,0,40); border-radius: 4px; }"
                                             : "#box { border: 1px dashed rgba(255,255,255,46); border-radius: 4px; }");
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(button, 0, Qt::AlignCenter);
    return box;
}

} // namespace

// Six samples fill two rows of three, each taking a grid row for the button and one for its
// caption; the three extra widgets then take rows 4 and 5.
static ZTScreenshotRegistrar positionsShot{"KKImageTitleButton", "positions", {560, 300}, [] {
    auto *window = new QWidget;
    auto *grid = new QGridLayout(window);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(8);

    struct Sample
    {
        const char *image;
        const char *title;
        KKImagePosition position;
        const char *caption;
    };
    const Sample samples[] = {
        {"kk_trash", "Delete", KKImagePosition::ImageLeft, "image left"},
        {"kk_star", "Favourite", KKImagePosition::ImageRight, "image right"},
        {"kk_restore", "Restore", KKImagePosition::ImageAbove, "image above"},
        {"kk_send", "Send", KKImagePosition::ImageBelow, "image below"},
        {"kk_star", "Title only", KKImagePosition::NoImage, "no image"},
        {"kk_trash", "", KKImagePosition::ImageOnly, "image only"},
    };
    int index = 0;
    for (const Sample &sample : samples) {
        const QIcon icon(QStringLiteral(":/images/%1.svg").arg(sample.image));
        auto *button = KKImageTitleButton::buttonWithImage(icon, sample.title);
        // Every sample first gets a 16 px icon; the vertical layouts below replace it with a
        // larger icon.
        button->setIconSize(QSize(16, 16));
        button->setImagePosition(sample.position);
        button->setPadding(QMarginsF(8, 4, 8, 4));
        if (sample.position == KKImagePosition::ImageAbove || sample.position == KKImagePosition::ImageBelow) {
            button->setIconSize(QSize(20, 20));
            button->setSpacingBetweenImageAndTitle(4);
        }
        // Each sample uses two grid rows; for example, index 4 goes to row 2, column 1, with its
        // caption in row 3.
        const int row = (index / 3) * 2;
        grid->addWidget(framed(button), row, index % 3, Qt::AlignCenter);
        grid->addWidget(buttonShotsCaption(sample.caption), row + 1, index % 3);
        ++index;
    }
    // A coloured, bold title and a disabled button.
    QFont bold = window->font();
    bold.setBold(true);
    // This overload also takes a title colour and font, so the title is drawn bold in the given
    // colour.
    auto *coloured = KKImageTitleButton::buttonWithImage(QIcon(":/images/kk_send.svg"), "Send now",
                                                         QColor(0x2f, 0x80, 0xed), bold);
    coloured->setIconSize(QSize(16, 16));
    grid->addWidget(framed(coloured), 4, 0, Qt::AlignCenter);
    grid->addWidget(buttonShotsCaption("coloured title"), 5, 0);
    auto *disabled = KKImageTitleButton::buttonWithImage(QIcon(":/images/kk_trash.svg"), "Delete");
    disabled->setIconSize(QSize(16, 16));
    disabled->setEnabled(false);
    grid->addWidget(framed(disabled), 4, 1, Qt::AlignCenter);
    grid->addWidget(buttonShotsCaption("disabled"), 5, 1);
    // The fixed size keeps the rotating view from growing with the grid cell.
    auto *spinner = KKLoopRotateView::withImageNamed("kk_spinner");
    spinner->setFixedSize(24, 24);
    grid->addWidget(framed(spinner), 4, 2, Qt::AlignCenter);
    grid->addWidget(buttonShotsCaption("rotating view"), 5, 2);
    return window;
}};

static ZTScreenshotRegistrar puddingShot{"KKPuddingButton", "states", {480, 160}, [] {
    auto *window = new QWidget;
    auto *layout = new QHBoxLayout(window);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(24);
    // Captures the window's layout by reference; it is only called while the factory runs, and
    // each call adds one button over its caption.
    auto make = [&](const QString &text) {
        auto *button = KKImageTitleButton::buttonWithImage<KKPuddingButton>(QIcon(":/images/kk_send.svg"), "Send fax");
        button->setIconSize(QSize(20, 20));
        button->setPadding(QMarginsF(14, 8, 14, 8));
        auto *column = new QVBoxLayout;
        column->addWidget(button, 0, Qt::AlignCenter);
        column->addWidget(buttonShotsCaption(text));
        layout->addLayout(column);
        return button;
    };
    make("at rest");
    auto *lifted = make("pointer over it");
    // The shadow setting is turned on before the enter event, so that event is what shows the
    // lift.
    lifted->setShowsShadowWhileMouseInside(true);
    // The event is sent directly and handled at once, so the button is in its hover state before
    // the window is returned.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(lifted, &enter);
    auto *pressed = make("pressed");
    // A press with no release follows, so the button stays squeezed for the picture.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(pressed, &press);
    return window;
}};
