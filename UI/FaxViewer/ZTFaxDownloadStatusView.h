#pragma once

#include "Base/KKTemplateView.h"

class QLabel;
class QProgressBar;
class QPushButton;

// What stands where a viewer's pages will be while its fax's file comes: the
// download's progress and text, or, when it could not come, a button that
// tries again, with a line under it when the viewer says what happened. The
// viewer places it (200 wide; 100 high, 130 with that line) and hides it
// once the pages are in.
class ZTFaxDownloadStatusView : public KKTemplateView
{
    Q_OBJECT
public:
    explicit ZTFaxDownloadStatusView(QWidget *parent = nullptr);

    QProgressBar *progressBar() const { return m_progress; }
    QLabel *progressLabel() const { return m_progressLabel; }
    QLabel *errorLabel() const { return m_errorLabel; }
    QPushButton *errorButton() const { return m_errorButton; }

    // Shown over the pages: the progress from nothing.
    void showProgress();
    void setProgress(int percent, const QString &text);
    // Shown over the pages: the retry button, and `text` under it unless empty.
    void showError(const QString &text = QString());

signals:
    void retryClicked();

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;

private:
    QProgressBar *m_progress = nullptr;
    QLabel *m_progressLabel = nullptr;
    QLabel *m_errorLabel = nullptr;
    QPushButton *m_errorButton = nullptr;
};
