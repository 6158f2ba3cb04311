/*
 * Tests the editing session on its own, without the editor controller. The fixture builds a
 * session on the test page plus one seal, and registers two recording views: one in the content
 * view list for the picture and one in the markup list for the seal. Tests call the focus,
 * release, removal and lookup methods, then read back the session's state and what each view was
 * told. Later tests add texts, seals, strokes and pictures, checking that a missing page, model or
 * container yields nothing and leaves the page unchanged.
 */
#include "ZTPageEditorTestSupport.h"

#include "PageEditor/ZTFaxPageContentViewDelegate.h"
#include "PageEditor/ZTFaxPageEditingSession.h"
#include "PageEditor/ZTFaxPageImageView.h"
#include "PageEditor/ZTFaxPageTextView.h"
#include "PageEditor/ZTFontManager.h"

#include <QBuffer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPointer>

namespace {

// An element view that records what it is told; one may delete itself when
// it loses the focus, as an emptied text does.
class RecordingView : public QGraphicsObject, public ZTFaxPageContentViewProtocol
{
public:
    // The session pointer is optional. Only views given one record the session's focus when they
    // lose theirs.
    explicit RecordingView(ZTFaxContentPtr content, ZTFaxPageEditingSession *session = nullptr)
        : m_content(std::move(content)), m_session(session)
    {
    }

    QRectF boundingRect() const override { return QRectF(0, 0, 10, 10); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

    QGraphicsObject *graphicsObject() override { return this; }
    void setFirstStatus() override {}
    void adjustRotation() override {}
    void setDraggedOffset(double, double) override {}
    bool isFocused() const override { return m_focused; }
    // On losing focus, the view records what the session reports as focused at that moment, so a
    // test can check the session cleared its own focus first. With deleteOnBlur it then deletes
    // itself, so nothing may use the view after this call returns.
    void setIsFocused(bool focused) override
    {
        m_focused = focused;
        if (!focused && m_session)
            sessionFocusWhenTold = m_session->focusedView();
        if (!focused && deleteOnBlur)
            delete this;
    }
    bool disabledFocused() const override { return m_disabled; }
    void setDisabledFocused(bool disabled) override { m_disabled = disabled; }
    ZTFaxContentPtr content() const override { return m_content; }
    void setContent(const ZTFaxContentPtr &content) override { m_content = content; }
    ZTFaxPageContentViewDelegate *protocolDelegate() const override { return nullptr; }
    void setProtocolDelegate(ZTFaxPageContentViewDelegate *) override {}
    QRectF frame() const override { return boundingRect(); }
    void setFrame(const QRectF &) override {}

    bool deleteOnBlur = false;
    // This starts as an address no real view has, so a test can tell "never told" apart from "told
    // while the session held nothing" (nullptr).
    ZTFaxPageContentViewProtocol *sessionFocusWhenTold = reinterpret_cast<ZTFaxPageContentViewProtocol *>(1);

private:
    ZTFaxContentPtr m_content;
    ZTFaxPageEditingSession *m_session = nullptr;
    bool m_focused = false;
    bool m_disabled = false;
};

// A page with one picture and one seal, each shown by a recording view.
class SessionFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // Some tests call SetUp again within one test, so views from the previous run are
        // forgotten first.
        session.forgetViews();
        session.setPage(pageEditorTestPage());
        seal = ZTFaxContent::contentWithSeal(pageEditorTestSealImage(), QRectF(0, 0, 80, 80));
        // The seal added here is what later tests find in the page's markup.
        session.page()->addContent(seal);
        // The picture view wraps the page's first content. The scene is declared before the
        // session, so the session is destroyed first; the scene then deletes any views still in
        // it.
        picture = new RecordingView(session.page()->contents().first(), &session);
        stamp = new RecordingView(seal, &session);
        scene.addItem(picture);
        scene.addItem(stamp);
        session.contentViews().append(picture);
        session.markupViews().append(stamp);
    }

    QGraphicsScene scene;
    ZTFaxPageEditingSession session;
    ZTFaxContentPtr seal;
    RecordingView *picture = nullptr;
    RecordingView *stamp = nullptr;
};

} // namespace

TEST_F(SessionFixture, FocusMovesAndThePreviousElementIsToldItLostIt)
{
    session.focus(picture);
    // The flag is set by hand here. Moving focus to the seal must clear it through
    // setIsFocused(false).
    picture->setIsFocused(true);
    EXPECT_EQ(session.focusedView(), picture);

    session.focus(stamp);
    EXPECT_EQ(session.focusedView(), stamp);
    EXPECT_FALSE(picture->isFocused());

    session.focus(nullptr);
    EXPECT_EQ(session.focusedView(), nullptr);
}

TEST_F(SessionFixture, AnElementThatRemovesItselfWhenItLosesTheFocusLeavesNoneBehind)
{
    QPointer<RecordingView> gone = stamp;
    session.focus(stamp);
    stamp->deleteOnBlur = true;
    // The view is taken off the markup list first and then deletes itself during dropFocus. The
    // QPointer shows it is gone, and the session must not still report it.
    session.markupViews().removeAll(stamp);

    session.dropFocus();

    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(session.focusedView(), nullptr);
}

TEST_F(SessionFixture, ReleasingTheFocusForgetsItBeforeTheElementHears)
{
    session.focus(stamp);
    session.releaseFocus(stamp);
    // A recorded nullptr shows the session had already dropped its focus before calling
    // setIsFocused(false).
    EXPECT_EQ(stamp->sessionFocusWhenTold, nullptr);
    EXPECT_EQ(session.focusedView(), nullptr);
}

TEST_F(SessionFixture, RemovingAnElementTakesItOffThePageTheListsAndTheScene)
{
    struct Case {
        const char *name;
        bool focused;
    };
    for (const Case &c : {Case{"unfocused", false}, Case{"focused", true}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.focused)
            session.focus(stamp);
        QPointer<RecordingView> view = stamp;

        // removeView returns whether the removed view was focused. In both cases the seal leaves
        // the page's markup, the list, the focus and the scene.
        EXPECT_EQ(session.removeView(stamp), c.focused);

        EXPECT_FALSE(session.page()->markup().contains(seal));
        EXPECT_TRUE(session.markupViews().isEmpty());
        EXPECT_EQ(session.focusedView(), nullptr);
        EXPECT_EQ(view->scene(), nullptr);
        // The view is still alive after removal and is only gone once deferred deletes run, so it
        // is deleted later rather than at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(view.isNull());
    }
}

TEST_F(SessionFixture, AViewTheSessionDoesNotListIsNotRemoved)
{
    // A view over the page's own seal that is in no list, and nullptr, are both refused. The page
    // and the list stay as they were.
    RecordingView stranger(seal);
    EXPECT_FALSE(session.removeView(&stranger));
    EXPECT_FALSE(session.removeView(nullptr));
    EXPECT_TRUE(session.page()->markup().contains(seal));
    EXPECT_EQ(session.markupViews().size(), 1);
}

TEST_F(SessionFixture, FindsTheViewOfAnElementAndTheFirstPicture)
{
    EXPECT_EQ(session.firstImageView(), picture);
    EXPECT_EQ(session.viewForContent(seal), stamp);
    EXPECT_EQ(session.viewForContent(session.page()->contents().first()), picture);
    EXPECT_EQ(session.viewForContent(nullptr), nullptr);

    // After forgetViews no lookup finds a view, although the page still holds its contents.
    session.forgetViews();
    EXPECT_EQ(session.firstImageView(), nullptr);
    EXPECT_EQ(session.viewForContent(seal), nullptr);
}

TEST_F(SessionFixture, SealsAndTextsStopTakingTheFocusTogether)
{
    // Only markup views are touched: the seal's flag flips, the picture's does not.
    session.setMarkupFocusDisabled(true);
    EXPECT_TRUE(stamp->disabledFocused());
    EXPECT_FALSE(picture->disabledFocused());
    session.setMarkupFocusDisabled(false);
    EXPECT_FALSE(stamp->disabledFocused());
}

TEST(ZTFaxPageEditingSession, APictureKeepsTheFocusOnlyWithTheSealTool)
{
    QGraphicsScene scene;
    ZTFaxPageEditingSession session;
    session.setPage(pageEditorTestPage());
    ZTFaxPageContentViewList list;
    auto *view = ZTFaxPageImageView::viewWithContent(session.page()->contents().first(), nullptr, nullptr, list);
    scene.addItem(view);

    // keepsFocus(textTool, sealTool) is false with nothing focused. With a picture focused it is
    // true for (false, true) and false for the other two cases tried.
    EXPECT_FALSE(session.keepsFocus(false, true)) << "nothing focused";
    session.focus(view);
    struct Case {
        bool textTool, sealTool, keeps;
    };
    for (const Case &c : {Case{false, true, true}, Case{true, false, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "text " << c.textTool << " seal " << c.sealTool);
        EXPECT_EQ(session.keepsFocus(c.textTool, c.sealTool), c.keeps);
    }
}

namespace {

// This encodes the image as PNG bytes in memory, the form insertPicture takes.
QByteArray sessionTestPng(const ZTImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.image().save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST_F(SessionFixture, ANewTextIsOnThePageFocusedAndBeingEdited)
{
    // With a container, addText puts a focused text view into markup. Without one it returns
    // nullptr.
    QGraphicsRectItem container(0, 0, 100, 100);
    scene.addItem(&container);
    const int before = session.page()->markup().size();
    auto *view = dynamic_cast<ZTFaxPageTextView *>(
        session.addText(ZTFontManager::manager().defaultAttributes(), nullptr, &container));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(session.page()->markup().size(), before + 1);
    EXPECT_TRUE(session.markupViews().contains(view));
    EXPECT_TRUE(view->isFocused());
    EXPECT_EQ(session.addText(ZTFontManager::manager().defaultAttributes(), nullptr, nullptr), nullptr);
    scene.removeItem(&container);
}

TEST_F(SessionFixture, AStrokeNeedsAPageAndAStroke)
{
    // A null stroke is refused, and so is any stroke on a session with no page.
    EXPECT_FALSE(session.addStroke(nullptr));
    ZTFaxPageEditingSession empty;
    EXPECT_FALSE(empty.addStroke(seal));
}

TEST_F(SessionFixture, ANewSealIsAMarkOnThePageAndNeedsAPageASealAndAContainer)
{
    QGraphicsRectItem container(0, 0, 100, 100);
    scene.addItem(&container);
    const auto stamp = std::make_shared<ZTSealModel>(pageEditorTestSealImage());
    const int before = session.page()->markup().size();
    auto *view = session.addSeal(stamp, nullptr, &container);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(session.page()->markup().size(), before + 1);
    EXPECT_TRUE(session.markupViews().contains(view));
    // Each refusal, whether for no model, no container or no page, adds nothing, so markup grows
    // by just the one seal.
    EXPECT_EQ(session.addSeal(nullptr, nullptr, &container), nullptr);
    EXPECT_EQ(session.addSeal(stamp, nullptr, nullptr), nullptr);
    ZTFaxPageEditingSession empty;
    EXPECT_EQ(empty.addSeal(stamp, nullptr, &container), nullptr);
    EXPECT_EQ(session.page()->markup().size(), before + 1);
    scene.removeItem(&container);
}

TEST_F(SessionFixture, WithoutAFocusedTextAttributesGoNowhere)
{
    // With no focused text view, neither applying nor reading attributes succeeds.
    EXPECT_FALSE(session.applyTextAttributes(ZTFontManager::manager().defaultAttributes()));
    EXPECT_FALSE(session.takeTextAttributes());
}

TEST_F(SessionFixture, APictureMadeWhileThePageWasReplacedIsDropped)
{
    QGraphicsRectItem container(0, 0, 100, 100);
    scene.addItem(&container);
    struct Case {
        const char *name;
        bool replacePage;
        bool made;
    };
    // If the page is replaced before the picture is made, the callback still runs but receives
    // nullptr and the old page gains nothing. On the same page it receives a view with focus
    // disabled.
    for (const Case &c : {Case{"same page", false, true}, Case{"page replaced", true, false}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        const ZTFaxPagePtr page = session.page();
        const int before = page->contents().size();
        bool finished = false;
        ZTFaxPageContentViewProtocol *made = nullptr;
        // The container is supplied through the first lambda. The second lambda is called when the
        // work ends, which the test waits for.
        session.insertPicture(sessionTestPng(pageEditorTestSealImage()), nullptr, [&]() -> QGraphicsItem * { return &container; },
                              [&](ZTFaxPageContentViewProtocol *view) {
                                  finished = true;
                                  made = view;
                              });
        if (c.replacePage)
            session.setPage(pageEditorTestPage());
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 10000));
        EXPECT_EQ(made != nullptr, c.made);
        EXPECT_EQ(page->contents().size(), before + (c.made ? 1 : 0));
        if (made) {
            EXPECT_TRUE(made->disabledFocused());
        }
    }
    scene.removeItem(&container);
}
