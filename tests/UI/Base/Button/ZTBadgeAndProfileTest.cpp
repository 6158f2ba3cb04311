/*
 * Tests for two badge label widgets, a badge text helper and the profile picture button. The badge
 * tests set a cap and a number, then check the text, whether the badge is hidden, its computed
 * size, its fill pixel and how it sits in a row layout. The profile tests switch the button
 * between the default picture, a coloured title circle and an image, and check clicks and the edit
 * caption on hover. Each test builds its own widgets on the stack, so no state passes from one
 * test to the next.
 */
#include "Base/Button/MVBadgeLabel.h"
#include "Base/Button/ZTBadgeLabel.h"
#include "Base/Button/ZTBadgeText.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/ZTLabel.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

namespace {

TEST(Badge, TextsAndVisibility)
{
    // One row per check: the number set, the cap it is shown against, whether the badge should be
    // showing, and the expected text (1000 against a cap of 999 reads "999+").
    struct Case
    {
        qint64 number, cap;
        bool shown;
        QString text;
    } const cases[] = {
        {5, 999, true, QStringLiteral("5")},      {999, 999, true, QStringLiteral("999")},
        {1000, 999, true, QStringLiteral("999+")}, {100, 99, true, QStringLiteral("99+")},
    };
    // Children of a parent that is never shown report isHidden only from an explicit hide, so
    // isHidden here reflects just what setNumber did.
    QWidget host; // shown or hidden inside a view, as badges always are
    for (const Case &c : cases) {
        ZTBadgeLabel zt(&host);
        // The cap is set before the number, so the number is formatted against this case's cap and
        // not the default one.
        zt.setMaxNumber(c.cap);
        zt.setNumber(c.number);
        EXPECT_EQ(!zt.isHidden(), c.shown);
        EXPECT_EQ(zt.text(), c.text);
        MVBadgeLabel mv(&host);
        mv.setMaximumNumber(c.cap);
        mv.setNumber(c.number);
        // The MV badge is expected to show for every positive number in the table, with the same
        // capped text as the ZT badge.
        EXPECT_FALSE(mv.isHidden());
        EXPECT_EQ(mv.text(), c.text);
    }
    // 0 hides: the older badge keeps its old text, the newer shows the number.
    ZTBadgeLabel zt(&host);
    // A ZT badge starts hidden before any number has been set.
    EXPECT_TRUE(zt.isHidden());
    zt.setNumber(7);
    // Zero hides the badge but leaves the text from the last positive number, so the test expects
    // "7".
    zt.setNumber(0);
    EXPECT_TRUE(zt.isHidden());
    EXPECT_EQ(zt.text(), QStringLiteral("7"));
    MVBadgeLabel mv(&host);
    // A negative number hides the MV badge, yet its text still shows that number.
    mv.setNumber(-3);
    EXPECT_TRUE(mv.isHidden());
    EXPECT_EQ(mv.text(), QStringLiteral("-3"));
    // The free function gives the same capped text as the label does.
    EXPECT_EQ(ZTBadgeText(1000, 999), QStringLiteral("999+"));
}

TEST(Badge, SizesAndColour)
{
    // For a 7x16 content size the badge is a 20x20 square; at 30x16 the width grows to 42, twelve
    // more than the content, while the height stays 20.
    EXPECT_EQ(ZTBadgeLabel::badgeSize({7, 16}), QSizeF(20, 20));
    EXPECT_EQ(ZTBadgeLabel::badgeSize({30, 16}), QSizeF(42, 20));
    ZTBadgeLabel badge;
    badge.setNumber(5);
    // A parentless widget that has never been shown keeps its default size, so it is resized to
    // getSize before it is grabbed.
    badge.resize(badge.getSize());
    const QImage image = badge.grab().toImage();
    // Sampled in the middle column, two pixels below the top, so the pixel read is the badge's
    // fill.
    const QColor centre = image.pixelColor(badge.width() / 2, 2);
    EXPECT_EQ(centre.rgb(), QColor(0xFB, 0x40, 0x3E).rgb());
    MVBadgeLabel mv;
    mv.setNumber(3);
    // The MV hint is at least as wide as it is tall, so a single digit never gives an upright
    // oval.
    EXPECT_GE(mv.sizeHint().width(), mv.sizeHint().height());
}

// Badges are made, numbered and only then put into a row, as list rows and
// toolbars do: each must get its own size there and none may cover the next.
TEST(Badge, NumberedBeforeLayoutKeepTheirSizesInARow)
{
    // First pass: every badge is fixed to its own computed size. Second pass: the layout sizes
    // them from sizeHint.
    for (const bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "fixed size" : "size hint");
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        QList<QWidget *> badges;
        // Three widths: one digit, two digits and a capped "999+".
        for (qint64 n : {5, 42, 1000}) {
            auto *badge = new ZTBadgeLabel;
            badge->setNumber(n);
            if (fixed)
                badge->setFixedSize(badge->getSize());
            badges << badge;
        }
        for (qint64 n : {3, 128, 5000}) {
            auto *badge = new MVBadgeLabel;
            badge->setNumber(n);
            if (fixed)
                badge->setFixedSize(badge->sizeHint());
            badges << badge;
        }
        for (QWidget *badge : badges) {
            // The window has not been shown yet, so none of the badges can be visible.
            EXPECT_FALSE(badge->isVisible()) << "nothing shows before its window does";
            row->addWidget(badge, 0, Qt::AlignVCenter);
        }
        // The stretch takes the spare width of the 600-pixel window, so no badge is widened past
        // its hint.
        row->addStretch();
        window.resize(600, 40);
        window.show();
        // Lets the layout activate and set geometries before they are read.
        QCoreApplication::processEvents();
        for (int i = 0; i < badges.size(); ++i) {
            SCOPED_TRACE(i);
            QWidget *badge = badges[i];
            EXPECT_TRUE(badge->isVisible());
            EXPECT_EQ(badge->size(), badge->sizeHint());
            // QRect::right is left plus width minus one. With spacing 10, a badge whose right edge
            // is 19 puts the next one at 30.
            if (i > 0)
                EXPECT_EQ(badge->x(), badges[i - 1]->geometry().right() + 1 + 10);
        }
        // The third ZT badge shows "999+", so its getSize and its sizeHint agree even for capped
        // text.
        EXPECT_EQ(badges[2]->size(), static_cast<ZTBadgeLabel *>(badges[2])->getSize());
        // A badge going to 0 leaves the row and comes back with its size.
        static_cast<ZTBadgeLabel *>(badges[1])->setNumber(0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(badges[1]->isHidden());
        static_cast<ZTBadgeLabel *>(badges[1])->setNumber(7);
        QCoreApplication::processEvents();
        EXPECT_TRUE(badges[1]->isVisible());
        // Once it is shown again, the next badge sits one spacing after it, so its slot came back
        // at its proper size.
        EXPECT_EQ(badges[2]->x(), badges[1]->geometry().right() + 1 + 10);
    }
}

TEST(ZTProfilePicBtn, AvatarDefaultAndPicture)
{
    ZTProfilePicBtn button;
    button.resize(40, 40);
    EXPECT_TRUE(button.showsDefaultPicture());
    button.setTitle(QStringLiteral("AB"), QColor(0, 128, 255));
    EXPECT_FALSE(button.showsDefaultPicture());
    // For a 40x40 button the title font size is 14.
    EXPECT_DOUBLE_EQ(ZTProfilePicBtn::titleFontSize(button.size()), 14);
    QImage image = button.grab().toImage();
    // Pixel (20,3) near the top middle lies inside the circle, while the corner pixel (1,1) lies
    // outside it and must not carry the avatar colour.
    EXPECT_EQ(image.pixelColor(20, 3).rgb(), QColor(0, 128, 255).rgb()); // inside the circle
    EXPECT_NE(image.pixelColor(1, 1).rgb(), QColor(0, 128, 255).rgb()); // outside it
    // An empty title or an invalid colour each fall back to the default picture.
    button.setTitle(QString(), QColor(0, 128, 255));
    EXPECT_TRUE(button.showsDefaultPicture());
    button.setTitle(QStringLiteral("AB"), QColor());
    EXPECT_TRUE(button.showsDefaultPicture());
    QPixmap picture(10, 10);
    picture.fill(Qt::green);
    button.setTitle(QStringLiteral("AB"), QColor(0, 128, 255));
    // Setting an image clears the title and the avatar colour, and the picture is drawn at the
    // button's centre.
    button.setImage(picture);
    EXPECT_TRUE(button.title().isEmpty());
    EXPECT_FALSE(button.avatarColor().isValid());
    image = button.grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 20).rgb(), QColor(Qt::green).rgb());
}

TEST(ZTProfilePicBtn, ClicksNeedAListenerAndEditCaptionShowsOnHover)
{
    ZTProfilePicBtn button;
    button.resize(40, 40);
    button.show();
    // With nothing connected to clicked, a press does not put the button into the down state.
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_FALSE(button.isDown());
    QTest::mouseRelease(&button, Qt::LeftButton);
    int clicks = 0;
    // Once a slot is connected, one full click is counted exactly once.
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    // Sends enter and leave events straight to the button, so the test does not depend on where
    // the real cursor is.
    auto hover = [&](bool in) {
        if (in) {
            QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(&button, &event);
        } else {
            QEvent event(QEvent::Leave);
            QApplication::sendEvent(&button, &event);
        }
    };
    hover(true);
    // Hovering shows no edit caption until editing is allowed.
    EXPECT_FALSE(button.editTitleLabel()->isVisible());
    hover(false);
    button.setAllowsEdit(true);
    hover(true);
    EXPECT_TRUE(button.editTitleLabel()->isVisible());
    // Once editing is allowed, hovering shows the caption over the whole button rectangle.
    EXPECT_EQ(button.editTitleLabel()->geometry(), button.rect());
    // The caption is drawn white, not in the button's own text colour.
    const ZTLabel *caption = button.editTitleLabel();
    EXPECT_EQ(caption->palette().color(caption->foregroundRole()), QColor(Qt::white));
    hover(false);
    // Leaving hides the caption again.
    EXPECT_FALSE(button.editTitleLabel()->isVisible());
}

} // namespace
