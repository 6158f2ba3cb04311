#pragma once

#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/Controller/MVBaseViewController.h"
#include "Compose/MVFaxPagePreviewController.h"
#include "Compose/MVSendFaxPageViewDelegate.h"
#include "Compose/MVTokenModel.h"
#include "PageEditor/MVEditFaxPageViewControllerDelegate.h"

#include <QPointer>
#include <atomic>
#include <functional>

class MVContactsSearchViewController;
class MVSendFaxPageView;
class MVTokenField;
class MVToolbarButton;
class QLabel;
class QMenu;
class QPushButton;
class ZTContactsPhoneModel;
class ZTDeviceModel;
class ZTFaxModel;

using ZTContactsPhoneModelPtr = std::shared_ptr<ZTContactsPhoneModel>;
using ZTDeviceModelPtr = std::shared_ptr<ZTDeviceModel>;
using ZTFaxModelPtr = std::shared_ptr<ZTFaxModel>;

// The page on which the user composes a fax and sends it: a toolbar with
// send and more, the recipients as tokens, and the page strip. Sending
// makes one outbox fax per recipient with a number, deals the chosen
// servers out to them in turn, renders the cover page for each recipient,
// writes the fax files in the background, stores the rows, hands every fax
// to the fax manager and closes the window.
class MVSendFaxViewController : public MVBaseViewController, public MVSendFaxPageViewDelegate,
                                public MVFaxPagePreviewControllerDelegate, public MVEditFaxPageViewControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int kToolbarHeight = 50;

    explicit MVSendFaxViewController(QWidget *parent = nullptr);
    ~MVSendFaxViewController() override;

    // Fills a new page: recipients, documents, then a fax's pages. The type
    // (0 new, 1 forward, 2 reply) is not consulted.
    void setSendFaxType(unsigned type, const ZTFaxModelPtr &fax, const QStringList &filePaths,
                        const QList<ZTContactsPhoneModelPtr> &phoneList);
    bool hasContent() const;
    // Stops a conversion and an apply-to-all in progress (never a send).
    void cancelAllTask();

    // --- User actions
    void sendButtonClick();
    QMenu *makeMoreMenu();
    void moreButtonClick();
    void addCoverPageItemClick();
    void settingsItemClick();
    void addRecipientsButtonClick();
    // What the contacts picker chose: appended behind the current recipients.
    void addRecipientsWithPhoneList(const QList<ZTContactsPhoneModelPtr> &phones);
    // One outbox fax per recipient with a number, the servers dealt in turn.
    void createFaxsWithDevices(const QList<ZTDeviceModelPtr> &devices);

    // --- Pages, preview, editing
    void editFaxPage(const ZTFaxPagePtr &page);
    void previewFaxPage(const ZTFaxPagePtr &page);
    void updatePreviewController();
    void redrawFaxCover();
    void reloadPreviewControllerImageAtIndex(qsizetype index);
    // Gives every page the binary type and contrast of `page`, under a progress overlay.
    void applyAdjustToAllPages(const ZTFaxPagePtr &page);
    void faxPageDidChange(const ZTFaxPagePtr &page);
    QList<QAction *> accessoryMenuItemsAtIndex(int index);

    // --- Token menu
    QMenu *menuForToken(const MVTokenModelPtr &token);

    // --- Contacts search under the recipient field
    // The text of the token being typed changed (null: none is typed).
    void editingTokenDidChange(const MVTokenModelPtr &token);
    void endSearch();
    // A number chosen in the search list replaces the token being typed.
    void contactsSearchViewControllerDidSelectPhone(const ZTContactsPhoneModelPtr &phone);
    MVContactsSearchViewController *contactsSearchViewController() const;

    // The contacts picker (anchor, then a completion with the chosen numbers);
    // empty until the contacts screens plug theirs in.
    using ContactsPicker = std::function<void(QWidget *anchor,
                                              std::function<void(bool ok, const QList<ZTContactsPhoneModelPtr> &)>)>;
    static ContactsPicker &contactsPicker();

    ZTFaxModelPtr faxOption();
    MVSendFaxPageView *faxPageView() const { return m_faxPageView; }
    MVTokenField *tokenField() const { return m_tokenField; }
    MVToolbarButton *sendButton() const { return m_sendButton; }
    MVToolbarButton *moreButton() const { return m_moreButton; }
    QPushButton *addRecipientsButton() const { return m_addRecipientsButton; }
    QLabel *sendToTitleLabel() const { return m_sendToTitleLabel; }
    ZTProgressAlertView *progressView() const { return m_progressView; }
    MVFaxPagePreviewController *previewController() const { return m_previewController; }
    bool isEditingToken() const { return m_editingToken; }
    bool isSending() const { return m_sending; }

signals:
    // The faxes were stored and queued (tests and the window listen).
    void faxesQueued(const QList<ZTFaxModelPtr> &faxes);
    // Writing the fax files or the rows failed; nothing was queued.
    void sendFailed();

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

    // MVSendFaxPageViewDelegate
    void sendFaxPageAddCellDidClick(MVSendFaxPageAddCell *cell) override;
    void sendFaxPageAddCellDidDropFiles(MVSendFaxPageAddCell *cell, const QList<QUrl> &files) override;
    void sendFaxPageCellPreview(MVSendFaxPageCell *cell, const ZTFaxPagePtr &page) override;
    void sendFaxPageCellEdit(MVSendFaxPageCell *cell, const ZTFaxPagePtr &page) override;
    void sendFaxPageCellRemove(MVSendFaxPageCell *cell, const ZTFaxPagePtr &page) override;
    void sendFaxPageViewBeginConvertFiles(MVSendFaxPageView *view, const QList<QUrl> &urls) override;
    void sendFaxPageViewConvertingFile(MVSendFaxPageView *view, const QUrl &url, double progress) override;
    void sendFaxPageViewDidEndConvertFiles(MVSendFaxPageView *view, const QList<QUrl> &urls) override;
    void sendFaxPageViewBeginConvertFax(MVSendFaxPageView *view, const ZTFaxModelPtr &fax) override;
    void sendFaxPageViewConvertingFax(MVSendFaxPageView *view, const ZTFaxModelPtr &fax, double progress) override;
    void sendFaxPageViewDidEndConvertFax(MVSendFaxPageView *view, const ZTFaxModelPtr &fax) override;
    void sendFaxPageViewRedrawFaxCover(MVSendFaxPageView *view, const ZTFaxPagePtr &page) override;
    // MVFaxPagePreviewControllerDelegate
    void faxPagePreviewControllerDidSelectRecipient(MVFaxPagePreviewController *controller,
                                                     const MVTokenModelPtr &token) override;
    // MVEditFaxPageViewControllerDelegate
    void editFaxPageViewControllerDidChangeFaxPage(MVEditFaxPageViewController *controller,
                                                   const ZTFaxPagePtr &page) override;
    void editFaxPageViewControllerApplyAdjustToAllPages(MVEditFaxPageViewController *controller,
                                                        const ZTFaxPagePtr &editingPage) override;
    QList<ZTFaxPagePtr> allFaxPagesWithViewController(MVEditFaxPageViewController *controller) override;

private:
    void showProgressView(const QString &titleKey, double maxValue, QWidget *host);
    void dismissProgressView();
    void layoutInput();
    void sendFaxs(const QList<ZTFaxModelPtr> &faxes);

    MVToolbarButton *m_sendButton = nullptr;
    MVToolbarButton *m_moreButton = nullptr;
    QWidget *m_inputContainerView = nullptr;
    QLabel *m_sendToTitleLabel = nullptr;
    MVTokenField *m_tokenField = nullptr;
    QPointer<MVContactsSearchViewController> m_contactsSearchViewController;
    QPushButton *m_addRecipientsButton = nullptr;
    QWidget *m_inputSeparatorView = nullptr;
    MVSendFaxPageView *m_faxPageView = nullptr;
    QPointer<ZTProgressAlertView> m_progressView;
    QPointer<MVFaxPagePreviewController> m_previewController;
    std::shared_ptr<std::atomic<bool>> m_blockOperationCancelled;
    ZTFaxModelPtr m_faxOption;
    bool m_editingToken = false;
    bool m_sending = false;
    // Cleared when the page goes: work still running then does nothing.
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
};
