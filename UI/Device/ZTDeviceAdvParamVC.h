#pragma once

#include "Device/ZTDeviceBaseViewController.h"

#include <QByteArray>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class ZTDeviceBoxView;

// The advanced parameters page: the server's parameter file as plain text,
// downloaded on every hand-over and on Refresh, uploaded whole on Apply. The
// page neither parses nor checks the text; it keeps the file's line breaks
// (CR LF or LF) and sends back the very bytes it got when nothing was edited.
class ZTDeviceAdvParamVC : public ZTDeviceBaseViewController
{
    Q_OBJECT
public:
    explicit ZTDeviceAdvParamVC(QWidget *parent = nullptr);

    void setDevice(const ZTDeviceModelPtr &device) override;
    void refresh();
    void apply();

    // The file's bytes for an editor text, given the text as downloaded:
    // line breaks written the way the file wrote them.
    static QByteArray fileData(const QString &editorText, const QString &downloadedText);
    // The editor's text for downloaded bytes (UTF-16LE; bad data gives "").
    static QString editorText(const QByteArray &data);

    // What the page knows of the server's file: not read yet, read, read
    // and empty, or not readable.
    enum class FileState { Unread, Read, Empty, Failed };
    FileState fileState() const { return m_fileState; }
    // The message the empty editor shows in a state ("" when none).
    static QString emptyStateText(FileState state);

    QPlainTextEdit *textView() const { return m_textView; }
    // The message over the empty editor.
    QLabel *emptyStateLabel() const { return m_emptyStateLabel; }
    QAbstractButton *refreshButton() const { return m_refreshButton; }
    QAbstractButton *applyButton() const { return m_applyButton; }
    ZTDeviceBoxView *box() const { return m_box; }
    bool hasDownloaded() const { return m_hasDownloaded; }

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    QWidget *formView() const override { return m_form; }

private:
    void styleEditor(bool light);
    void clearForm();
    void showFileState(FileState state);

    QWidget *m_form = nullptr;
    ZTDeviceBoxView *m_box = nullptr;
    QPlainTextEdit *m_textView = nullptr;
    QLabel *m_emptyStateLabel = nullptr;
    QAbstractButton *m_refreshButton = nullptr;
    QAbstractButton *m_applyButton = nullptr;
    QString m_downloadedText;
    bool m_hasDownloaded = false;
    FileState m_fileState = FileState::Unread;
};
