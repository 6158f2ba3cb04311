#pragma once

#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/Controller/ZTViewController.h"
#include "Compose/Older/ZTFaxPageAddItemDelegate.h"
#include "Compose/Older/ZTFaxPageItemDelegate.h"
#include "Compose/Older/ZTFaxPagePreviewVC.h"
#include "Compose/Older/ZTRecipientCellDelegate.h"
#include "PageEditor/ZTFaxPageViewCtrlDelegate.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"

#include <QPointer>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class ZTBubbleButton;
class ZTComposeFileConversion;
class ZTContactsPhoneModel;
class ZTFaxModel;
class ZTFaxPageCollectionView;
class ZTGuideView;
class ZTImagingOperation;
class ZTRecipientModel;
class ZTTableView;
class ZTView;
using ZTContactsPhoneModelPtr = std::shared_ptr<ZTContactsPhoneModel>;
using ZTFaxModelPtr = std::shared_ptr<ZTFaxModel>;
using ZTRecipientModelPtr = std::shared_ptr<ZTRecipientModel>;

// The older compose screen: recipient rows above (up to five shown), the
// page collection below with its add tile and drag guide, a cover-page
// check box, the options button and Send. Sending makes one outbox fax per
// row with a number, all through one server, and queues them with the fax
// manager through the same road as the newer compose window.
class ZTSendFaxViewCtrl : public ZTViewController,
                          public ZTRecipientCellDelegate,
                          public ZTFaxPageItemDelegate,
                          public ZTFaxPageAddItemDelegate,
                          public ZTFaxPageViewCtrlDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 35;
    static constexpr int kMaxVisibleRows = 5;
    static constexpr int kTableWidth = 400;

    explicit ZTSendFaxViewCtrl(QWidget *parent = nullptr);
    ~ZTSendFaxViewCtrl() override;

    // Pre-fills the screen: numbers, then documents, then a fax's pages.
    // The type is not read.
    void setSendFaxType(unsigned type, const ZTFaxModelPtr &fax, const QStringList &filePaths,
                        const QList<ZTContactsPhoneModelPtr> &phoneList);

    // --- State
    ZTFaxModelPtr faxOption();
    QList<ZTRecipientModelPtr> &recipientList();
    QList<ZTFaxPagePtr> &faxPages() { return m_faxPages; }
    ZTFaxPagePtr lastFaxCover() const { return m_lastFaxCover; }
    bool hasFaxCover() const;
    bool isBusy() const;
    bool isSending() const { return m_sending; }

    // --- Send flow
    void sendButtonClicked();
    void settingButtonClicked();
    void createFaxs();
    void noDeviceCannotSendFax();
    // Cancels a running conversion, adjustment or draft work.
    void cancelOperation();

    // --- Drafts
    void testSaveTheDraft();
    void testLoadDraft();

    // --- Recipients
    void insertPhoneList(const QList<ZTContactsPhoneModelPtr> &phones);
    // The table and the recipient area after the list was changed as a whole.
    void reloadRecipients();
    void removeRecipient(const ZTRecipientModelPtr &recipient);
    void importFromContacts(const ZTRecipientModelPtr &recipient);
    void makeFirstResponderWithRecipientIndex(qsizetype index);
    void updateShowMoreCellButtons();
    void showMoreTopCells();
    void showMoreBottomCells();
    // The row height of the recipient area for `rows` rows.
    static int visibleRowCount(qsizetype rows) { return int(std::min<qsizetype>(std::max<qsizetype>(rows, 1), kMaxVisibleRows)); }

    // --- Pages
    void addFaxPage();
    void convertFiles(const QList<QUrl> &urls);
    void convertFax(const ZTFaxModelPtr &fax);
    void insertFaxPages(const QList<ZTFaxPagePtr> &pages, qsizetype index);
    void removeFaxPageAtIndex(qsizetype index);
    void removeFaxPage(const ZTFaxPagePtr &page);
    void showDragTipsIfNeeded();
    void coverPageButtonClicked();
    void addFaxCover();
    void editFaxPageAtIndex(qsizetype index);
    void reloadPreviewImageAtIndex(qsizetype index);
    void applyAdjustToAllPages(const ZTFaxPagePtr &page);
    void faxPageChanged(const ZTFaxPagePtr &page);
    // Reordering: whether item `from` may be dragged, and the drop of it on
    // item `to` (the page count: the add tile, the end).
    bool canDragItemAtIndex(qsizetype from) const;
    bool acceptDrop(qsizetype from, qsizetype to);

    // --- Preview
    void previewFaxPageAtIndex(qsizetype index);
    void previewDidSelectedRecipient();
    void reloadPreview();
    // The pop-up's text for a recipient row.
    static QString recipientTitle(const ZTRecipientModel &recipient);
    QList<QAction *> accessoryMenuItemsAtIndex(int index);
    void menuEditFaxPage();
    void menuRemoveFaxPage();

    // --- Views
    ZTView *topView() const { return m_topView; }
    ZTView *bottomView() const { return m_bottomView; }
    QWidget *separatorView() const { return m_separatorView; }
    ZTGuideView *guideView() const { return m_guideView; }
    ZTTableView *tableView() const { return m_tableView; }
    ZTBubbleButton *showMoreTopCellButton() const { return m_showMoreTopCellButton; }
    ZTBubbleButton *showMoreBottomCellButton() const { return m_showMoreBottomCellButton; }
    QCheckBox *coverPageButton() const { return m_coverPageButton; }
    ZTBubbleButton *settingButton() const { return m_settingButton; }
    ZTBubbleButton *sendButton() const { return m_sendButton; }
    ZTFaxPageCollectionView *pageView() const { return m_pageView; }
    ZTProgressAlertView *progressView() const { return m_progressView; }
    // The preview while it is pushed; null once it popped itself.
    ZTFaxPagePreviewVC *previewViewCtrl() const;

signals:
    // The faxes were stored and queued (the window closes next).
    void faxesQueued(const QList<ZTFaxModelPtr> &faxes);
    // Writing the fax files or the rows failed; nothing was queued.
    void sendFailed();

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override { setUpAppearance(false); }
    void setUpAppearanceDarkMode() override { setUpAppearance(true); }
    void viewDidAppear() override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

    // ZTRecipientCellDelegate
    bool recipientCellNext(ZTRecipientCell *cell, const ZTRecipientModelPtr &recipient) override;
    bool recipientCellEnter(ZTRecipientCell *cell, const ZTRecipientModelPtr &recipient) override;
    bool recipientCellInsert(ZTRecipientCell *cell, const ZTRecipientModelPtr &recipient) override;
    bool recipientCellAction(ZTRecipientCell *cell, const ZTRecipientModelPtr &recipient, int action) override;
    // ZTFaxPageItemDelegate
    bool faxPageItemPreview(ZTFaxPageItem *item, const ZTFaxPagePtr &page) override;
    bool faxPageItemEditCoverInfo(ZTFaxPageItem *item, const ZTFaxPagePtr &page) override;
    bool faxPageItemEdit(ZTFaxPageItem *item, const ZTFaxPagePtr &page) override;
    bool faxPageItemRemove(ZTFaxPageItem *item, const ZTFaxPagePtr &page) override;
    // ZTFaxPageAddItemDelegate
    void faxPageAddItemDropFiles(ZTFaxPageAddItem *item, const QList<QUrl> &files) override;
    // ZTFaxPageViewCtrlDelegate
    void faxPageViewCtrlFaxPageChanged(ZTFaxPageViewCtrl *controller, const ZTFaxPagePtr &page) override;
    void faxPageViewCtrlSyncFaxPageAdjust(ZTFaxPageViewCtrl *controller, const ZTFaxPagePtr &editingPage) override;
    QList<ZTFaxPagePtr> allFaxPagesWithFaxPageViewCtrl(ZTFaxPageViewCtrl *controller) override;

private:
    void setUpAppearance(bool dark);
    void setNeedsLayout();
    void layoutViews();
    void layoutCoverPageButton();
    void reloadTable();
    void reloadPages();
    void reloadPageItemAtIndex(qsizetype index);
    void scrollToRow(qsizetype row, bool animated);
    void editCoverPage(const ZTFaxPagePtr &page);
    void setUpFileConversion();
    // Starts a new batch of work: what runs before it reports nothing more.
    quint64 newBatch();
    void askPasswordForFile(const QUrl &url, std::function<void(const QString &)> convert, std::function<void()> skip);
    void showProgressView(const QString &titleKey, double maxValue, QWidget *host);
    void dismissProgressView();
    void sendFaxs(const QList<ZTFaxModelPtr> &faxes);
    ZTRecipientModelPtr newRecipient(const ZTCountryCodeModelPtr &code) const;

    ZTFaxModelPtr m_faxOption;
    QList<ZTRecipientModelPtr> m_recipientList;
    QList<ZTFaxPagePtr> m_faxPages;
    ZTFaxPagePtr m_lastFaxCover;
    std::shared_ptr<ZTImagingOperation> m_operation;
    ZTComposeFileConversion *m_files = nullptr;
    // The adjustment of all pages: cleared to stop it before its next page.
    std::shared_ptr<std::atomic<bool>> m_adjustGoing;
    QPointer<ZTProgressAlertView> m_progressView;
    QPointer<ZTFaxPagePreviewVC> m_previewViewCtrl;
    qsizetype m_previewMenuIndex = -1;
    quint64 m_batch = 0;
    bool m_didAppear = false;
    bool m_sending = false;
    bool m_layoutPending = false;

    ZTView *m_topView = nullptr;
    ZTView *m_bottomView = nullptr;
    QWidget *m_separatorView = nullptr;
    ZTGuideView *m_guideView = nullptr;
    ZTTableView *m_tableView = nullptr;
    ZTBubbleButton *m_showMoreTopCellButton = nullptr;
    ZTBubbleButton *m_showMoreBottomCellButton = nullptr;
    QCheckBox *m_coverPageButton = nullptr;
    ZTBubbleButton *m_settingButton = nullptr;
    ZTBubbleButton *m_sendButton = nullptr;
    ZTFaxPageCollectionView *m_pageView = nullptr;
    // Cleared when the screen goes: work still running then does nothing.
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
};
