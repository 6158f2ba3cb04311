#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Imaging/ZTImage.h"

#include <QList>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class ZTDraggingView;
class ZTFaxPage;
using ZTFaxPagePtr = std::shared_ptr<ZTFaxPage>;

// The cover-page form: the recipient fields, the sender's fields, five
// marks, a comment and a logo. It edits the units of one cover page: OK
// writes every control back, keeps the sender's fields (and logo) as the
// user's defaults for later cover pages and renders the page again; Cancel
// leaves the page exactly as it was. Captions are the template's own.
class ZTFaxCoverVC : public MVBaseViewController
{
    Q_OBJECT
public:
    using Handler = std::function<void(bool ok, const ZTFaxPagePtr &page)>;
    static constexpr qint64 kMaxLogoFileBytes = 64 * 1024 * 1024;

    explicit ZTFaxCoverVC(QWidget *parent = nullptr);

    ZTFaxPagePtr faxPage() const { return m_faxPage; }
    void setFaxPage(const ZTFaxPagePtr &page);
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    void ok();
    void cancel();
    void removeLogo();
    // Reads the file as the logo: fitted into the logo box, then made a black
    // mark on a clear ground; a file that is no picture empties the logo.
    void convertLogoImageFile(const QString &path);
    void chooseLogoFile();

    ZTImage logoImage() const { return m_logoImage; }
    // The twelve fields, in order; each carries its unit's tag as object name.
    const QList<QLineEdit *> &textFields() const { return m_textFields; }
    const QList<QCheckBox *> &checkButtons() const { return m_checkButtons; }
    QPlainTextEdit *commentTextView() const { return m_commentTextView; }
    QLabel *logoImageView() const { return m_logoImageView; }
    QPushButton *removeButton() const { return m_removeButton; }
    ZTDraggingView *draggingView() const { return m_draggingView; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QScrollArea *scrollView() const { return m_scrollView; }

    std::function<void()> closeSheet;

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void logoImageViewDidChange();
    void layoutForm();
    void finish(bool ok);

    ZTFaxPagePtr m_faxPage;
    Handler m_handler;
    ZTImage m_logoImage;
    bool m_logoHovered = false;
    bool m_finished = false;
    QScrollArea *m_scrollView = nullptr;
    QWidget *m_contentView = nullptr;
    QWidget *m_bottomView = nullptr;
    QLabel *m_recipientLabel = nullptr;
    QLabel *m_senderLabel = nullptr;
    QList<QLabel *> m_captions;
    QList<QLineEdit *> m_textFields;
    QList<QCheckBox *> m_checkButtons;
    QLabel *m_commentLabel = nullptr;
    QPlainTextEdit *m_commentTextView = nullptr;
    QLabel *m_logoLabel = nullptr;
    QLabel *m_logoImageView = nullptr;
    QPushButton *m_removeButton = nullptr;
    ZTDraggingView *m_draggingView = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
