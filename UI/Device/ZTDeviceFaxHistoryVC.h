#pragma once

#include "Base/Alert/ZTAlertView.h"
#include "Device/ZTDeviceBaseViewController.h"
#include "Model/Fax/ZTFaxModel.h"

#include <QPointer>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableView;

class ZTDeviceBoxView;
class ZTDeviceFaxTableModel;
class ZTTextField;

// The fax history page: searches the server's record of sent and received
// faxes by user, date range, fax number and direction, lists what it finds
// (newest first), opens a fax's pages and deletes the selected faxes from the
// server for good. Every permanent deletion, whoever made it, removes its row.
// An empty table says why: no search ran yet, or the last one found nothing.
// The buttons that act on a row are enabled only while a row is chosen.
class ZTDeviceFaxHistoryVC : public ZTDeviceBaseViewController
{
    Q_OBJECT
public:
    explicit ZTDeviceFaxHistoryVC(QWidget *parent = nullptr);

    using FaxOpener = std::function<void(QWidget *page, const ZTFaxModelPtr &fax)>;
    static void setFaxOpener(FaxOpener opener);

    // "deleting_faxes" with its two numbers filled in.
    static QString deletingText(qsizetype deleted, qsizetype total);

    void setDevice(const ZTDeviceModelPtr &device) override;
    void loadUserData();
    void search();
    void viewContent();
    void viewContentWithRow(int row);
    // Asks first, naming the faxes, then deletes the selected faxes for good.
    void deletePermanent();
    // The question deletePermanent asks about these faxes.
    static QString deleteQuestion(const QList<ZTFaxModelPtr> &faxes);
    bool isWorking() const override { return !m_deleteOverlay.isNull() || ZTDeviceBaseViewController::isWorking(); }

    const QStringList &userNames() const { return m_userNames; }
    const QList<ZTFaxModelPtr> &faxList() const;
    ZTAlertView *deleteOverlay() const { return m_deleteOverlay; }

    QComboBox *userNameButton() const { return m_userNameButton; }
    QDateEdit *fromDatePicker() const { return m_fromDatePicker; }
    QDateEdit *toDatePicker() const { return m_toDatePicker; }
    ZTTextField *faxNumberTextField() const { return m_faxNumberTextField; }
    QCheckBox *receiveButton() const { return m_receiveButton; }
    QCheckBox *sendButton() const { return m_sendButton; }
    QAbstractButton *searchButton() const { return m_searchButton; }
    QAbstractButton *viewButton() const { return m_viewButton; }
    QAbstractButton *deletePermanentButton() const { return m_deletePermanentButton; }
    QTableView *tableView() const { return m_tableView; }
    ZTDeviceFaxTableModel *tableModel() const { return m_model; }
    // Over the table while it has no rows: how to fill it, or that the
    // search found nothing.
    QLabel *emptyLabel() const { return m_emptyLabel; }

protected:
    void setUpUI() override;
    void setUpObserveNotifications() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    QWidget *formView() const override { return m_form; }

private:
    void deleteFaxes(const QList<ZTFaxModelPtr> &faxes);
    void deleteFaxSucceeded(const ZTFaxModelPtr &fax);
    void style(bool light);
    void updateEmptyState();
    void updateRowButtons();

    QStringList m_userNames;
    QWidget *m_form = nullptr;
    ZTDeviceBoxView *m_box = nullptr;
    QLabel *m_userNameLabel = nullptr;
    QLabel *m_timeFromLabel = nullptr;
    QLabel *m_timeToLabel = nullptr;
    QLabel *m_faxNumberLabel = nullptr;
    QComboBox *m_userNameButton = nullptr;
    QDateEdit *m_fromDatePicker = nullptr;
    QDateEdit *m_toDatePicker = nullptr;
    ZTTextField *m_faxNumberTextField = nullptr;
    QCheckBox *m_receiveButton = nullptr;
    QCheckBox *m_sendButton = nullptr;
    QAbstractButton *m_searchButton = nullptr;
    QAbstractButton *m_viewButton = nullptr;
    QAbstractButton *m_deletePermanentButton = nullptr;
    ZTDeviceFaxTableModel *m_model = nullptr;
    QTableView *m_tableView = nullptr;
    QLabel *m_emptyLabel = nullptr;
    // A search of this server has answered (the empty table then says it found nothing).
    bool m_searched = false;
    QPointer<ZTAlertView> m_deleteOverlay;
};
