/*
 * Page showing the server's advanced parameter file as editable text. setDevice clears the form
 * and calls refresh, which downloads the file, decodes it as UTF-16LE into the editor and records
 * it in m_downloadedText. apply encodes the editor text through fileData, keeping the downloaded
 * line breaks, and uploads it. m_fileState drives a message drawn over the editor when it is empty
 * and makes the editor read-only after a failed read. Replies are checked with the base class's
 * replyGuard, so a reply for an earlier device is ignored.
 */
#include "Device/ZTDeviceAdvParamVC.h"

#include "Base/Button/MVCancelButton.h"
#include "Base/Button/MVThemeButton.h"
#include "Device/ZTDeviceBoxView.h"
#include "Expand/Data/ZTData.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Text/ZTString.h"
#include "Network/Files/ZTDeviceAdvParamSession.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

ZTDeviceAdvParamVC::ZTDeviceAdvParamVC(QWidget *parent)
    : ZTDeviceBaseViewController(parent)
{
}

void ZTDeviceAdvParamVC::setUpUI()
{
    m_form = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(20, 20, 20, 20);
    pageLayout->addWidget(m_form);

    auto *formLayout = new QVBoxLayout(m_form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(15);
    m_box = KKMake<ZTDeviceBoxView>(m_form);
    formLayout->addWidget(m_box, 1);

    auto *boxLayout = new QVBoxLayout(m_box->contentView());
    boxLayout->setContentsMargins(1, 1, 1, 1);
    m_textView = new QPlainTextEdit(m_box->contentView());
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    m_textView->setFont(mono);
    boxLayout->addWidget(m_textView);
    // Why the editor is empty, in the middle of it (clicks reach the editor).
    m_emptyStateLabel = new QLabel(m_textView->viewport());
    m_emptyStateLabel->setWordWrap(true);
    m_emptyStateLabel->setAlignment(Qt::AlignCenter);
    m_emptyStateLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The page's own type, not the file's fixed-width one.
    QFont message = QApplication::font();
    message.setPixelSize(14);
    m_emptyStateLabel->setFont(message);
    m_emptyStateLabel->hide();
    auto *messageLayout = new QVBoxLayout(m_textView->viewport());
    messageLayout->setContentsMargins(40, 20, 40, 20);
    messageLayout->addWidget(m_emptyStateLabel);
    // Typing into or clearing the editor re-evaluates whether the empty-state message shows,
    // without changing the state.
    connect(m_textView, &QPlainTextEdit::textChanged, this, [this] { showFileState(m_fileState); });
    m_box->contentView()->setContentsMargins(1, 1, 1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    auto *refresh = new MVCancelButton(m_form);
    refresh->setPadding(QMarginsF(16, 4, 16, 4));
    refresh->setFixedHeight(30);
    refresh->setMinimumWidth(100);
    connect(refresh, &QAbstractButton::clicked, this, [this] { this->refresh(); });
    m_refreshButton = refresh;
    auto *apply = new MVThemeButton(m_form);
    apply->setPadding(QMarginsF(16, 4, 16, 4));
    apply->setFixedHeight(30);
    apply->setMinimumWidth(100);
    connect(apply, &QAbstractButton::clicked, this, [this] { this->apply(); });
    m_applyButton = apply;
    // Apply stays disabled until a download succeeds.
    m_applyButton->setEnabled(false);
    buttons->addWidget(refresh);
    buttons->addWidget(apply);
    formLayout->addLayout(buttons);

    ZTDeviceBaseViewController::setUpUI();
}

void ZTDeviceAdvParamVC::setUpLocalizableStrings()
{
    ZTDeviceBaseViewController::setUpLocalizableStrings();
    // Re-shows the current state so that the message is translated again.
    showFileState(m_fileState);
    m_refreshButton->setText(ZTLocalizedString(QStringLiteral("action_refresh")));
    m_applyButton->setText(ZTLocalizedString(QStringLiteral("action_apply")));
    m_box->setTitle(ZTLocalizedString(QStringLiteral("text_advanced_variables")));
}

void ZTDeviceAdvParamVC::setUpAppearanceLightMode()
{
    ZTDeviceBaseViewController::setUpAppearanceLightMode();
    styleEditor(true);
}

void ZTDeviceAdvParamVC::setUpAppearanceDarkMode()
{
    ZTDeviceBaseViewController::setUpAppearanceDarkMode();
    styleEditor(false);
}

void ZTDeviceAdvParamVC::styleEditor(bool light)
{
    QPalette palette = m_textView->palette();
    palette.setColor(QPalette::Base, light ? QColor(0xFA, 0xFA, 0xFA) : QColor(0x2A, 0x2A, 0x2A));
    palette.setColor(QPalette::Text, light ? QColor(0x22, 0x22, 0x22) : QColor(0xE8, 0xE8, 0xE8));
    m_textView->setPalette(palette);
    // The empty-state message is read, not a hint: 4.5:1 on the editor.
    QPalette message = m_emptyStateLabel->palette();
    message.setColor(QPalette::WindowText, light ? QColor(0x5F, 0x5F, 0x5F) : QColor(0xB0, 0xB0, 0xB0));
    m_emptyStateLabel->setPalette(message);
}

void ZTDeviceAdvParamVC::setDevice(const ZTDeviceModelPtr &device)
{
    ZTDeviceBaseViewController::setDevice(device);
    // Clears the old server's text and download flag before reading the new server's file.
    clearForm();
    refresh();
}

void ZTDeviceAdvParamVC::clearForm()
{
    m_textView->clear();
    m_downloadedText.clear();
    // Resetting this makes apply refuse until a new download succeeds.
    m_hasDownloaded = false;
    m_applyButton->setEnabled(false);
    showFileState(FileState::Unread);
}

QString ZTDeviceAdvParamVC::emptyStateText(FileState state)
{
    switch (state) {
    case FileState::Empty:
        return ZTLocalizedString(QStringLiteral("text_advanced_parameters_empty"));
    case FileState::Failed:
        return ZTLocalizedString(QStringLiteral("text_advanced_parameters_unread"));
    case FileState::Unread:
    // Unread and Read have no message, so the label stays hidden.
    case FileState::Read:
        break;
    }
    return {};
}

void ZTDeviceAdvParamVC::showFileState(FileState state)
{
    m_fileState = state;
    // The editor says why it is empty; a file that could not be read leaves
    // nothing to edit.
    const QString text = emptyStateText(state);
    m_emptyStateLabel->setText(text);
    // The message shows only when there is one and the editor is empty. After an empty file is
    // read it shows, and it hides as soon as the user types.
    m_emptyStateLabel->setVisible(!text.isEmpty() && m_textView->document()->isEmpty());
    m_textView->setReadOnly(state == FileState::Failed);
}

QString ZTDeviceAdvParamVC::editorText(const QByteArray &data)
{
    return ZTData::utf16LittleEndianString(data);
}

QByteArray ZTDeviceAdvParamVC::fileData(const QString &editorText, const QString &downloadedText)
{
    // The editor keeps lines, not their breaks: it gives every break as LF.
    QString normalisedDownload = downloadedText;
    // CR LF is replaced first; otherwise replacing the lone CRs first would turn each CR LF into
    // two line breaks.
    normalisedDownload.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalisedDownload.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Unchanged text sends back the original bytes. A download of "a\r\nb" normalises to "a\nb",
    // so the editor text "a\nb" returns it exactly.
    if (editorText == normalisedDownload)
        return ZTString::utf16LittleEndianData(downloadedText);
    QString text = editorText;
    // Edited text gets CR LF only if the file used it: "a\nc" becomes "a\r\nc". Otherwise the LF
    // breaks are sent as they are.
    if (downloadedText.contains(QStringLiteral("\r\n")))
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ZTString::utf16LittleEndianData(text);
}

void ZTDeviceAdvParamVC::refresh()
{
    // checkPermission also updates the refusal message, and it returns false when no device is
    // set.
    if (!device() || !checkPermission())
        return;
    startWait();
    auto alive = replyGuard();
    QPointer<ZTDeviceAdvParamVC> self(this);
    ZTDeviceAdvParamSession::downloadWithDevice(
        device()->endpoint(),
        [self, alive](const QByteArray &data) {
            // A reply for an earlier hand-over, or one that arrives after the page is gone, is
            // dropped.
            if (!alive())
                return;
            self->stopWait();
            self->m_downloadedText = editorText(data);
            self->m_hasDownloaded = true;
            // setPlainText fires textChanged with the old state; the call below then sets the new
            // state.
            self->m_textView->setPlainText(self->m_downloadedText);
            self->showFileState(self->m_downloadedText.isEmpty() ? FileState::Empty : FileState::Read);
            self->m_applyButton->setEnabled(true);
        },
        [self, alive](int, const QString &message) {
            if (!alive())
                return;
            self->stopWait();
            // clearForm empties the editor and sets the state to Unread; Failed is then set so the
            // editor becomes read-only.
            self->clearForm();
            self->showFileState(FileState::Failed);
            // The retry reads the file again, provided the page still exists.
            self->showError(message, [self] {
                if (self)
                    self->refresh();
            });
        });
}

void ZTDeviceAdvParamVC::apply()
{
    // Uploading without a read would replace the server's file with whatever
    // the editor holds, maybe nothing.
    if (!m_hasDownloaded || !device() || !checkPermission())
        return;
    startWait();
    const QByteArray data = fileData(m_textView->toPlainText(), m_downloadedText);
    auto alive = replyGuard();
    QPointer<ZTDeviceAdvParamVC> self(this);
    // A failed upload shows the error, and retrying uploads the current editor text again.
    ZTDeviceAdvParamSession::uploadToDevcie(
        device()->endpoint(), data,
        [self, alive] {
            if (!alive())
                return;
            self->stopWaitWithSucces();
        },
        readFailure([this] { apply(); }));
}
