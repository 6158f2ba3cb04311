// The UI foundation's pieces as the screens use them: the state-map button in
// each of its states, the progress views, a view with its navigation bar and
// the drawing views.
#include "ZTScreenshotRegistry.h"

#include "Base/MVProgressBar.h"
#include "Base/MVProgressIndicator.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTDrawView.h"
#include "Base/ZTDrawing.h"
#include "Base/ZTLabel.h"
#include "Base/ZTSeparatorView.h"
#include "Base/ZTSwitch.h"
#include "Base/ZTTextHelpers.h"
#include "Base/ZTView.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Parentless backdrop filled with the light/dark background pair. It is never resized here, and
// its children are placed at fixed positions.
QWidget *makeWindow()
{
    auto *window = new QWidget;
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(ZTColor::kBackgroundLight, ZTColor::kBackgroundDark));
    window->setPalette(palette);
    return window;
}

// Small grey 11-point label at a fixed frame, centred unless an alignment is given.
ZTLabel *caption(QWidget *parent, const QString &text, QRect frame, Qt::Alignment alignment = Qt::AlignCenter)
{
    auto *label = new ZTLabel(text, parent);
    label->setAlignment(alignment);
    label->setFont(ZTTextHelpers::systemFont(11));
    label->setTextColor(ZTColor::hexColorWithLight(0x6E6E73, 0x98989D));
    label->setGeometry(frame);
    return label;
}

// Sends a synthetic enter event at (5, 5) so the button takes its hover look without a real
// pointer.
void pointerOver(ZTButton *button)
{
    const QPointF inside(5, 5);
    QEnterEvent event(inside, inside, button->mapToGlobal(inside));
    QApplication::sendEvent(button, &event);
}

// Sends a left-button press with no release, leaving the button held down for the picture.
void pressDown(ZTButton *button)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(button, &press);
}

// A small glyph for the bar's right buttons, drawn here (no shipped artwork).
QIcon glyph(bool plus)
{
    // 44 by 44 pixels at a device pixel ratio of 2 gives a 22 by 22 logical icon, and the drawing
    // below uses logical units. The plus spans 5 to 17 on both axes around the centre (11, 11).
    // The other glyph is a 300-degree arc starting at 60 degrees (Qt counts in sixteenths of a
    // degree) with two short strokes forming a head at its gap.
    QPixmap pixmap(44, 44);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ZTColor::hexColorWithLight(0x555555, 0xFFFFFF), 1.8, Qt::SolidLine, Qt::RoundCap));
    if (plus) {
        painter.drawLine(QPointF(11, 5), QPointF(11, 17));
        painter.drawLine(QPointF(5, 11), QPointF(17, 11));
    } else {
        painter.drawArc(QRectF(5, 5, 12, 12), 60 * 16, 300 * 16);
        painter.drawLine(QPointF(14.5, 4), QPointF(16.5, 6.6));
        painter.drawLine(QPointF(16.5, 6.6), QPointF(13.4, 7.6));
    }
    return QIcon(pixmap);
}

} // namespace

static ZTScreenshotRegistrar buttonStates{"ZTButton", "states", {560, 220}, [] {
    QWidget *window = makeWindow();
    const QStringList names = {"Normal", "Hover", "Pressed", "Disabled", "Selected"};
    // Five columns at x = 20 + i*106 (20, 126, 232, 338, 444), each 94 wide, so the last ends at
    // 538 inside 560. Each column holds a themed button at y 24, a title-style button at y 68 and
    // a caption at y 104.
    for (int i = 0; i < 5; ++i) {
        const int x = 20 + i * 106;
        auto *themed = new ZTButton(window);
        themed->setTitle(QStringLiteral("Send fax"));
        themed->setFont(ZTTextHelpers::systemFont(12));
        themed->setUpThemeStyle();
        themed->setGeometry(x, 24, 94, 30);
        auto *titled = new ZTButton(window);
        titled->setTitle(QStringLiteral("Reply"));
        titled->setFont(ZTTextHelpers::systemFont(12));
        titled->setUpThemeTitleStyle();
        titled->setBorderWidth(1);
        titled->setCornerRadius(3);
        // The border colour is given for the normal state only.
        titled->setBorderColor(ZTColor::hexColorWithLight(0xD0D0D4, 0x3A3A3C), ZTButtonStateNormal);
        titled->setGeometry(x, 68, 94, 30);
        caption(window, names[i], QRect(x, 104, 94, 18));
        // The column index picks the state, matching the names list: 0 leaves the buttons normal,
        // 1 hovers, 2 presses, 3 disables, 4 selects. Both buttons in a column get the same state.
        for (ZTButton *button : {themed, titled}) {
            switch (i) {
            case 1:
                pointerOver(button);
                break;
            case 2:
                pressDown(button);
                break;
            case 3:
                button->setEnabled(false);
                break;
            case 4:
                button->setSelected(true);
                break;
            default:
                break;
            }
        }
    }
    // The separator at y 138 sits below the captions, which end at 122, and above the switch row
    // at 160.
    auto *separator = new ZTSeparatorView(window);
    separator->setGeometry(20, 138, 520, 1);
    auto *off = new ZTSwitch(window);
    off->setGeometry(20, 160, 38, 22);
    caption(window, QStringLiteral("Print received faxes"), QRect(66, 162, 180, 18), Qt::AlignLeft | Qt::AlignVCenter);
    auto *on = new ZTSwitch(window);
    on->setGeometry(280, 160, 38, 22);
    // The left switch keeps its default; only the right one is turned on.
    on->setOn(true);
    caption(window, QStringLiteral("Export automatically"), QRect(326, 162, 180, 18), Qt::AlignLeft | Qt::AlignVCenter);
    return window;
}};

static ZTScreenshotRegistrar progressBar{"MVProgressBar", "values", {420, 200}, [] {
    QWidget *window = makeWindow();
    const double values[] = {0.0, 0.35, 0.72, 1.0};
    const QStringList texts = {"Waiting", "Receiving page 2 of 6", "Sending to 3 recipients", "Synchronised"};
    // Four rows 40 apart: captions at y 20, 60, 100 and 140, and a 4-high bar 20 below each
    // caption. Values run from 0 to 1 as a fraction of the bar.
    for (int i = 0; i < 4; ++i) {
        const int y = 20 + i * 40;
        caption(window, texts[i], QRect(20, y, 300, 16), Qt::AlignLeft | Qt::AlignVCenter);
        auto *bar = new MVProgressBar(window);
        bar->setGeometry(20, y + 20, 330, 4);
        bar->setDoubleValue(values[i]);
    }
    auto *spinner = MVProgressIndicator::defaultProgressIndicator(window);
    // The spinner sits at x 372, right of the bars, which end at 350.
    spinner->move(372, 58);
    spinner->show();
    return window;
}};

static ZTScreenshotRegistrar navigationBar{"ZTView", "navigation-bar", {480, 300}, [] {
    QWidget *window = makeWindow();
    // The view is created inside the window. It gets its bar, back button, title and two right
    // buttons (the plus glyph and the circular one) before its content rectangle is read.
    ZTView *view = ZTView::createAtSuperView<ZTView>(window);
    view->setBackgroundColor(ZTColor::hexColorWithLight(0xFFFFFF, 0x222222));
    view->setHasNavigationBar(true);
    view->setHasBackButton(true);
    view->setNavigationBarTitle(QStringLiteral("Fax server settings"));
    QList<QWidget *> buttons;
    for (bool plus : {true, false}) {
        auto *button = new ZTButton;
        button->setImagePosition(ZTButton::ImageOnly);
        button->setImage(glyph(plus), ZTButtonStateNormal);
        buttons << button;
    }
    view->setRightBarButtons(buttons);
    const QRect content = view->contentRect();
    const QStringList rows = {"Server name", "Phone lines", "Rings before answering", "Time zone"};
    const QStringList values = {"Front Office", "2", "3", "Europe/Berlin"};
    for (int i = 0; i < rows.size(); ++i) {
        // Rows start 16 below the top of the content rectangle and repeat every 44. Each row's
        // separator sits 34 below the row's top, with the value right-aligned in the other half.
        const int y = content.top() + 16 + i * 44;
        auto *label = new ZTLabel(rows[i], view);
        label->setFont(ZTTextHelpers::systemFont(13));
        label->setGeometry(24, y, 200, 24);
        auto *value = new ZTLabel(values[i], view);
        value->setFont(ZTTextHelpers::systemFont(13));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextColor(ZTColor::hexColorWithLight(0x6E6E73, 0x98989D));
        value->setGeometry(240, y, 216, 24);
        auto *line = new ZTSeparatorView(view);
        line->setGeometry(24, y + 34, 432, 1);
    }
    return window;
}};

static ZTScreenshotRegistrar gradientBar{"ZTView", "gradient-bar", {480, 140}, [] {
    QWidget *window = makeWindow();
    ZTView *view = ZTView::createAtSuperView<ZTView>(window);
    // Gradient bar 44 high with a title long enough to run toward its single right button.
    view->setNavigationBarBargradation(true);
    view->setHasNavigationBar(true);
    view->setHasBackButton(true);
    view->setNavigationBarHeight(44);
    view->setNavigationBarTitle(QStringLiteral("A very long title that has to give way to the buttons at the right"));
    auto *button = new ZTButton;
    button->setImagePosition(ZTButton::ImageOnly);
    button->setImage(glyph(true), ZTButtonStateNormal);
    view->setRightBarButtons({button});
    return window;
}};

static ZTScreenshotRegistrar drawView{"ZTDrawView", "drawing", {420, 220}, [] {
    QWidget *window = makeWindow();
    auto *box = KKMake<ZTDrawView>(window);
    box->setGeometry(20, 20, 180, 180);
    // The handler draws into the view's bounds inset by 6: a rounded rectangle of radius 10 filled
    // with a vertical gradient, then outlined, with a divider 44 below the inner top, inset 12 at
    // both ends. Appearance mode 0 picks the light colours.
    box->drawHandle([](QPainter &painter, const QRectF &bounds) {
        const QRectF inner = bounds.adjusted(6, 6, -6, -6);
        QPainterPath path;
        path.addRoundedRect(inner, 10, 10);
        // The clip holds only for the gradient. Restoring it before the outline keeps the border
        // stroke from being cut by the clip path.
        painter.save();
        painter.setClipPath(path);
        const bool light = ZTAppearance::appearance()->mode() == 0;
        ZTDrawing::drawLinearGradient(painter, inner, light ? ZTColorWithHex(0xFFFFFF) : ZTColorWithHex(0x323232),
                                      light ? ZTColorWithHex(0xE5E5E5) : ZTColorWithHex(0x2A2A2A));
        painter.restore();
        painter.setPen(QPen(light ? ZTColorWithHex(0xD0D0D4) : QColor(Qt::black), 1));
        painter.drawPath(path);
        ZTDrawing::drawLine(painter, inner.left() + 12, inner.top() + 44, inner.right() - 12, inner.top() + 44, 1,
                            light ? ZTColorWithHex(0xECEDF0) : QColor(Qt::black));
    });
    // The labels are children of the drawing view and lie over the painted background. The title
    // ends at y 44, above the divider at 50 in the view's coordinates.
    auto *title = new ZTLabel(QStringLiteral("Cover page"), box);
    title->setFont(ZTTextHelpers::systemFont(14));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(18, 14, 144, 30);
    auto *body = new ZTLabel(QStringLiteral("Northwind Traders"), box);
    body->setFont(ZTTextHelpers::systemFont(11));
    body->setTextColor(ZTColor::hexColorWithLight(0x6E6E73, 0x98989D));
    body->setAlignment(Qt::AlignCenter);
    body->setGeometry(10, 60, 160, 20);

    auto *marks = KKMake<ZTDrawView>(window);
    marks->setGeometry(220, 20, 180, 180);
    // Four rows 40 apart. Even rows get the unselected mark and odd rows the selected one. Each
    // has a 32-wide circle in the colour PPBGColorWithText gives for the name, the name's first
    // two letters in white, and the full name to the right.
    marks->drawHandle([](QPainter &painter, const QRectF &) {
        ZTAppearance *appearance = ZTAppearance::appearance();
        for (int i = 0; i < 4; ++i) {
            const QPixmap mark = i % 2 ? appearance->selectedImage() : appearance->unselectedImage();
            painter.drawPixmap(QPointF(10, 14 + i * 40), mark);
        }
        QFont font = ZTTextHelpers::systemFont(13);
        painter.setFont(font);
        const QStringList names = {"Zhang Wei", "Anna Berg", "Front Office", "Ravi Iyer"};
        for (int i = 0; i < 4; ++i) {
            const QRectF circle(44, 8 + i * 40, 32, 32);
            painter.setPen(Qt::NoPen);
            painter.setBrush(*ZTColor::PPBGColorWithText(names[i]));
            painter.drawEllipse(circle);
            painter.setPen(Qt::white);
            painter.drawText(circle, Qt::AlignCenter, names[i].left(2));
            // The pen goes back to the palette's window-text colour after the white initials, so
            // the names follow the current palette.
            painter.setPen(qApp->palette().color(QPalette::WindowText));
            painter.drawText(QRectF(86, 8 + i * 40, 94, 32), Qt::AlignVCenter | Qt::AlignLeft, names[i]);
        }
    });
    return window;
}};
