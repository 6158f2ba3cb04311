/*
 * Builds and switches the placeholder that stands over a viewer's page area while the fax's file
 * comes. initSubviews places a progress bar with its text, and a hidden retry button with an error
 * line, all at fixed points in a 200-wide frame. showProgress and showError each show and raise
 * the whole view, then turn one set on and the other off. setProgress only feeds the bar and its
 * text, so it shows nothing until showProgress has made them visible.
 */
#include "FaxViewer/ZTFaxDownloadStatusView.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/MVFaxViewerIcons.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

ZTFaxDownloadStatusView::ZTFaxDownloadStatusView(QWidget *parent) : KKTemplateView(parent) {}

void ZTFaxDownloadStatusView::initSubviews()
{
    // The view starts hidden, so a freshly built one never covers the pages until showProgress or
    // showError asks for it.
    hide();
    // The bar across the middle of the first 100 points, the text under it;
    // the retry button in the bar's place, its line under the button.
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_progress->setGeometry(0, 47, 200, 6);
    m_progressLabel = new QLabel(this);
    m_progressLabel->setAlignment(Qt::AlignCenter);
    m_progressLabel->setTextFormat(Qt::PlainText);
    m_progressLabel->setGeometry(0, 68, 200, 20);
    m_errorLabel = new QLabel(this);
    m_errorLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setGeometry(0, 84, 200, 40);
    m_errorLabel->hide();
    m_errorButton = new QPushButton(this);
    m_errorButton->setFlat(true);
    m_errorButton->setCursor(Qt::PointingHandCursor);
    m_errorButton->setIconSize(QSize(48, 48));
    m_errorButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    // 72 = (200 - 56) / 2 centres the 56-point button; 22 + 28 puts its middle at 50, the middle
    // of the bar (47 + 6 / 2).
    m_errorButton->setGeometry(72, 22, 56, 56);
    // The picture keeps its own colours in both appearances.
    m_errorButton->setIcon(MVFaxViewerIcons::icon(QStringLiteral("PicError"), QSize(48, 48), false));
    connect(m_errorButton, &QPushButton::clicked, this, &ZTFaxDownloadStatusView::retryClicked);
}

void ZTFaxDownloadStatusView::updateLocalizableStrings()
{
    m_errorButton->setToolTip(ZTLocalizedString("action_retry_download"));
}

void ZTFaxDownloadStatusView::showProgress()
{
    show();
    raise();
    // The error set goes away before the progress set appears, so the two are never shown
    // together.
    m_errorButton->hide();
    m_errorLabel->hide();
    m_progress->show();
    m_progressLabel->show();
    // Starts again from zero, so a retried download does not begin at the last run's percentage.
    m_progress->setValue(0);
    m_progressLabel->setText(QString());
}

void ZTFaxDownloadStatusView::setProgress(int percent, const QString &text)
{
    m_progress->setValue(percent);
    m_progressLabel->setText(text);
}

void ZTFaxDownloadStatusView::showError(const QString &text)
{
    show();
    raise();
    m_errorButton->show();
    m_progress->hide();
    m_progressLabel->hide();
    m_errorLabel->setText(text);
    // An empty text hides the line, leaving the retry button alone.
    m_errorLabel->setVisible(!text.isEmpty());
}
