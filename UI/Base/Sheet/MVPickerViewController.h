#pragma once

#include "Base/Controller/MVBaseViewController.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class MVCancelButton;
class MVConfirmButton;

// The page of the picker sheet: a title with the selection count, a list of
// texts with check or radio marks, an error line, Cancel and OK. OK hands
// the chosen rows and a reply to the caller; the reply closes the sheet or
// shows the error.
class MVPickerViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    using Reply = std::function<void(bool success, const QString &errorMessage)>;
    // confirmed; the selected rows (ascending; empty on cancel); the reply (null on cancel).
    using CompletionHandler = std::function<void(bool confirmed, const QList<int> &rows, Reply reply)>;

    explicit MVPickerViewController(QWidget *parent = nullptr);

    void setAllowsMultipleSelection(bool multiple, const QString &titleKey, const QStringList &items,
                                    const QList<int> &selectedIndexes, CompletionHandler handler);

    void setErrorMessage(const QString &message);
    void selectionDidChange();
    void confirmButtonClick();
    void cancelButtonClick();

    // Height of the page for the current error line.
    int contentHeight() const;
    QList<int> selectedRows() const;
    void setRowSelected(int row, bool selected);

    QListWidget *tableView() const { return m_tableView; }
    QLabel *countLabel() const { return m_countLabel; }
    QLabel *errorMessageLabel() const { return m_errorMessageLabel; }
    MVCancelButton *cancelButton() const { return m_cancelButton; }
    MVConfirmButton *confirmButton() const { return m_confirmButton; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }

    // Called when the sheet should close (after Cancel or a successful reply).
    std::function<void()> closeSheet;
    // Called when the page's height changes.
    std::function<void(int height)> heightChanged;

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPage();

    bool m_allowsMultipleSelection = false;
    QString m_titleKey;
    QStringList m_items;
    CompletionHandler m_completionHandler;
    QListWidget *m_tableView = nullptr;
    QLabel *m_errorMessageLabel = nullptr;
    MVCancelButton *m_cancelButton = nullptr;
    MVConfirmButton *m_confirmButton = nullptr;
    QLabel *m_countLabel = nullptr;
    quint64 m_requestGeneration = 0;
    bool m_closed = false;
};
