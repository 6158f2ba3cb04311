#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Compose/MVTokenModel.h"

#include <QList>

class MVFaxPagePreviewController;
class MVToolbarButton;
class QComboBox;
class QLabel;
class ZTImageViewer;
class ZTRecipientModel;
using ZTRecipientModelPtr = std::shared_ptr<ZTRecipientModel>;

class MVFaxPagePreviewControllerDelegate
{
public:
    virtual ~MVFaxPagePreviewControllerDelegate() = default;
    // Another recipient was chosen for the cover page (null: the choice has no entry).
    virtual void faxPagePreviewControllerDidSelectRecipient(MVFaxPagePreviewController *controller,
                                                             const MVTokenModelPtr &token) = 0;
};

// The pages of the fax being composed at full size, before sending: back,
// zoom in, zoom out and rotate left in the toolbar and, when the fax has a
// cover page and two or more recipients, a choice of the recipient whose
// cover page is shown. Rotating turns the view only, never the pages sent.
class MVFaxPagePreviewController : public MVBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kToolbarHeight = 50;

    explicit MVFaxPagePreviewController(QWidget *parent = nullptr);

    MVFaxPagePreviewControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(MVFaxPagePreviewControllerDelegate *delegate) { m_delegate = delegate; }

    // Fewer than two tokens (or none) hides the choice; the first is chosen.
    void updateFaxCoverOptionalRecipientsWithTokens(const QList<MVTokenModelPtr> &tokens);
    void scrollToImageIndex(int index);
    MVTokenModelPtr selectedToken() const;
    // The chosen token as a recipient (its number and name); null without one.
    ZTRecipientModelPtr selectedRecipient() const;

    // Tags 0 zoom in, 1 zoom out, 2 rotate left; others nothing.
    void toolbarButtonClick(int tag);
    void goBackButtonClick();
    void recipientButtonValueChanged();

    ZTImageViewer *imageViewer() const { return m_imageViewer; }
    QList<MVTokenModelPtr> tokens() const { return m_tokens; }
    MVToolbarButton *goBackButton() const { return m_goBackButton; }
    const QList<MVToolbarButton *> &toolbarButtons() const { return m_toolbarButtons; }
    QComboBox *recipientButton() const { return m_recipientButton; }
    QLabel *recipientLabel() const { return m_recipientLabel; }

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutToolbarContents();

    MVFaxPagePreviewControllerDelegate *m_delegate = nullptr;
    ZTImageViewer *m_imageViewer = nullptr;
    QWidget *m_buttonsContainerView = nullptr;
    MVToolbarButton *m_goBackButton = nullptr;
    QList<MVToolbarButton *> m_toolbarButtons;
    QLabel *m_recipientLabel = nullptr;
    QComboBox *m_recipientButton = nullptr;
    QList<MVTokenModelPtr> m_tokens;
};
