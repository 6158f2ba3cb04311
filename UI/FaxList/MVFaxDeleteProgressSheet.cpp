/*
 * Shows a window-modal sheet that follows a deletion's progress, with a counts label, a progress
 * bar and a Cancel button, and mirrors the label text into the shared alert centre under this
 * sheet's key. The caller creates it with the total, feeds setProgress as steps finish, and calls
 * end() when the work completes. Each exit runs through the m_ended flag: end() sets it without
 * calling the cancel handler, and stopDeletion() sets it after calling the handler. Once it is
 * set, later cancels do nothing.
 */
#include "FaxList/MVFaxDeleteProgressSheet.h"

#include "Base/Alert/ZTAlertCenter.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

MVFaxDeleteProgressSheet::MVFaxDeleteProgressSheet(QWidget *window, qint64 total, std::function<void()> onCancel)
    : QDialog(window, Qt::Sheet), m_cancel(std::move(onCancel))
{
    setWindowModality(Qt::WindowModal);
    // The sheet deletes itself when closed, so the caller must not keep a plain pointer to it past
    // end() or a cancel.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(12);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    layout->addWidget(m_label);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setRange(0, 0); // indeterminate until the first step
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedWidth(200);
    layout->addWidget(m_progressBar);
    m_cancelButton = new QPushButton(ZTLocalizedString("action_cancel"), this);
    m_cancelButton->setAutoDefault(false);
    layout->addWidget(m_cancelButton, 0, Qt::AlignRight);
    connect(m_cancelButton, &QPushButton::clicked, this, &MVFaxDeleteProgressSheet::cancel);
    setCounts(0, total);
    // An answer of no from the alert centre counts as Cancel. The lambda captures this, which is
    // why every exit path and the destructor remove the registration.
    ZTAlertCenter::shared().add(this, informativeText(), [this](bool yes) {
        if (!yes)
            cancel();
    });
    open();
}

MVFaxDeleteProgressSheet::~MVFaxDeleteProgressSheet()
{
    // Drops the alert-centre entry on destruction as well, covering any path that did not already
    // remove it.
    ZTAlertCenter::shared().remove(this);
}

void MVFaxDeleteProgressSheet::setCounts(qint64 done, qint64 total)
{
    m_label->setText(ZTLocalizedStringWithArguments(QStringLiteral("deleting_faxes"), {done, total}));
    ZTAlertCenter::shared().setText(this, m_label->text());
}

void MVFaxDeleteProgressSheet::setProgress(qint64 done, qint64 total)
{
    setCounts(done, total);
    // The first real step switches the bar from indeterminate to a fixed 0–1000 scale.
    m_progressBar->setRange(0, 1000);
    // For example, done 3 of total 12 gives 0.25, so the bar shows 250. Done beyond the total is
    // clamped to 1000, and a total of zero shows 0.
    m_progressBar->setValue(total > 0 ? int(std::clamp<double>(double(done) / double(total), 0, 1) * 1000) : 0);
}

QString MVFaxDeleteProgressSheet::informativeText() const
{
    return m_label->text();
}

void MVFaxDeleteProgressSheet::end()
{
    // A second end(), or an end() after a cancel, does nothing.
    if (m_ended)
        return;
    m_ended = true;
    ZTAlertCenter::shared().remove(this);
    close();
}

void MVFaxDeleteProgressSheet::reject()
{
    // Escape and the close button: the deletion stops, and the sheet goes
    // here and now (a close() from inside the closing would be ignored).
    stopDeletion();
    QDialog::reject();
    deleteLater();
}

void MVFaxDeleteProgressSheet::cancel()
{
    if (m_ended)
        return;
    // The handler runs before close(), so it is called even though the close deletes the sheet.
    stopDeletion();
    close();
}

void MVFaxDeleteProgressSheet::stopDeletion()
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_cancel)
        m_cancel();
    ZTAlertCenter::shared().remove(this);
}
