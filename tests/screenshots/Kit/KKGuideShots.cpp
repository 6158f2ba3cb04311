// The guide overlay pointing at a toolbar button of a small window, and at a
// button in the middle with hand-drawn borders.
#include "ZTScreenshotRegistry.h"

#include "Button/KKImageTitleButton.h"
#include "Guide/KKGuideView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Carries the sample window together with the two buttons the guide shots point at.
struct Window
{
    QWidget *window;
    QWidget *addButton;
    QWidget *sendButton;
};

// Builds a toolbar, an empty middle and a footer button; the caller must size the window.
Window sampleWindow()
{
    auto *window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *toolbar = new QFrame;
    toolbar->setFrameShape(QFrame::StyledPanel);
    auto *bar = new QHBoxLayout(toolbar);
    bar->setContentsMargins(12, 8, 12, 8);
    auto *add = KKImageTitleButton::buttonWithImage(QIcon(":/images/kk_send.svg"), "Add server");
    add->setIconSize(QSize(16, 16));
    add->setPadding(QMarginsF(8, 4, 8, 4));
    bar->addWidget(add);
    bar->addStretch();
    bar->addWidget(new QLabel("Inbox"));
    bar->addStretch();
    auto *trash = KKImageTitleButton::buttonWithImage(QIcon(":/images/kk_trash.svg"), "Delete");
    trash->setIconSize(QSize(16, 16));
    bar->addWidget(trash);
    layout->addWidget(toolbar);
    // The inbox of a new account: empty until a server is added.
    auto *empty = new QLabel("No faxes yet");
    empty->setAlignment(Qt::AlignCenter);
    empty->setEnabled(false);
    // Stretch 1 gives the empty label all the spare height, which pushes the footer to the bottom.
    layout->addWidget(empty, 1);
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(12, 8, 12, 12);
    // The stretches on both sides centre the send button.
    footer->addStretch();
    auto *send = new QPushButton("Send a fax");
    footer->addWidget(send);
    footer->addStretch();
    layout->addLayout(footer);
    // Only the window is a top-level widget; the two buttons are its children and are returned as
    // plain pointers for the guide to target.
    return {window, add, send};
}

} // namespace

static ZTScreenshotRegistrar tipsShot{"KKGuideView", "tips", {640, 420}, [] {
    Window sample = sampleWindow();
    // Resizing and activating the layout first gives the target button its final geometry before
    // the guide is attached to it.
    sample.window->resize(640, 420);
    sample.window->layout()->activate();
    KKGuideView::showGuideViewAddedTo(sample.window, sample.addButton,
                                      "Add your first fax server here. Merova finds the servers on your network.");
    return sample.window;
}};

static ZTScreenshotRegistrar handDrawnShot{"KKGuideView", "hand-drawn-bottom", {640, 420}, [] {
    Window sample = sampleWindow();
    sample.window->resize(640, 420);
    sample.window->layout()->activate();
    auto *guide = KKGuideView::showGuideViewAddedTo(sample.window, sample.sendButton, "Compose and send a fax");
    // The shape and margin are set on the guide after it has been shown.
    guide->setHighlightShapeStyle(KKGuideShapeStyle::HandDrawn);
    guide->setHighlightMargin(6);
    return sample.window;
}};
