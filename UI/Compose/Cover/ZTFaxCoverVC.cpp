/*
 * Builds and runs the cover-page form. initSubviews makes a scrolled column (a form of twelve line
 * edits in a recipient group and a sender group, a grid of mark check boxes, a comment editor and
 * a logo box) above a bottom bar with Cancel and OK. Each control's object name is a unit tag:
 * setFaxPage uses it to read captions and values from the page's unit map, and ok uses it to write
 * them back. ok then saves the settings and renders the page, and only after that calls the
 * handler and closeSheet. cancel reports false at once. m_finished lets only the first of ok or
 * cancel count until setFaxPage is called again.
 */
#include "Compose/Cover/ZTFaxCoverVC.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Drop/ZTDraggingView.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTSavePanel.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Imaging/Binarization/ZTSealExtractor.h"
#include "Imaging/Conversion/ZTPictureReader.h"
#include "Imaging/Cover/ZTFaxCoverTag.h"
#include "Imaging/Page/ZTFaxPage.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Indices 0 to 5 form the recipient group and 6 to 11 the sender group; initSubviews puts the
// sender header before index 6, so reordering must keep that split.
const QStringList &textTags()
{
    static const QStringList tags{ZTFaxCoverTag::Date,          ZTFaxCoverTag::Pages,
                                  ZTFaxCoverTag::Recipient,     ZTFaxCoverTag::RecipientFax,
                                  ZTFaxCoverTag::RecipientCC,   ZTFaxCoverTag::RecipientSubject,
                                  ZTFaxCoverTag::Sender,        ZTFaxCoverTag::SenderCompany,
                                  ZTFaxCoverTag::SenderPhone,   ZTFaxCoverTag::SenderFax,
                                  ZTFaxCoverTag::SenderAddress, ZTFaxCoverTag::SenderEmail};
    return tags;
}

// Laid out two per row at (i / 2, i % 2), so the fifth mark sits alone at row 2, column 0.
const QStringList &markTags()
{
    static const QStringList tags{ZTFaxCoverTag::Urgent, ZTFaxCoverTag::ForReview, ZTFaxCoverTag::PleaseComment,
                                  ZTFaxCoverTag::PleaseReply, ZTFaxCoverTag::PleaseRecycle};
    return tags;
}

// Height of the button bar at the bottom; the scroll area gets the rest of the height.
constexpr int kBottomHeight = 50;
// The logo box's fixed size; the shown logo is scaled to fit inside it.
constexpr int kLogoBoxWidth = 150;
constexpr int kLogoBoxHeight = 70;

} // namespace

ZTFaxCoverVC::ZTFaxCoverVC(QWidget *parent) : MVBaseViewController(parent)
{
    setObjectName(QStringLiteral("ZTFaxCoverVC"));
}

void ZTFaxCoverVC::initSubviews()
{
    MVBaseViewController::initSubviews();
    m_scrollView = new QScrollArea(this);
    m_scrollView->setObjectName(QStringLiteral("coverScrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setWidgetResizable(true);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With widgetResizable set, the content widget follows the viewport's width, and horizontal
    // scrolling is switched off.
    m_contentView = new QWidget;
    m_contentView->setObjectName(QStringLiteral("coverContentView"));
    m_scrollView->setWidget(m_contentView);

    auto *column = new QVBoxLayout(m_contentView);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    // One form for both groups, so their fields line up.
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    column->addLayout(form);
    QFont groupFont = font();
    groupFont.setBold(true);
    m_recipientLabel = new QLabel(m_contentView);
    m_recipientLabel->setFont(groupFont);
    form->addRow(m_recipientLabel);
    // One pass builds caption and field pairs; at i == 6 the bold sender header row is inserted
    // first.
    for (qsizetype i = 0; i < textTags().size(); ++i) {
        if (i == 6) {
            m_senderLabel = new QLabel(m_contentView);
            m_senderLabel->setFont(groupFont);
            m_senderLabel->setContentsMargins(0, 8, 0, 0);
            form->addRow(m_senderLabel);
        }
        auto *caption = new QLabel(m_contentView);
        auto *field = new QLineEdit(m_contentView);
        // setFaxPage and ok find this field's unit by this object name.
        field->setObjectName(textTags()[i]);
        // m_captions and m_textFields grow together, so index i names the same row in both.
        form->addRow(caption, field);
        m_captions.append(caption);
        m_textFields.append(field);
    }
    column->addSpacing(6);
    auto *marks = new QGridLayout;
    marks->setHorizontalSpacing(12);
    for (qsizetype i = 0; i < markTags().size(); ++i) {
        auto *box = new QCheckBox(m_contentView);
        box->setObjectName(markTags()[i]);
        marks->addWidget(box, int(i / 2), int(i % 2));
        m_checkButtons.append(box);
    }
    column->addLayout(marks);

    m_commentLabel = new QLabel(m_contentView);
    column->addWidget(m_commentLabel);
    m_commentTextView = new QPlainTextEdit(m_contentView);
    m_commentTextView->setObjectName(ZTFaxCoverTag::Comments);
    m_commentTextView->setFixedHeight(70);
    column->addWidget(m_commentTextView);

    m_logoLabel = new QLabel(m_contentView);
    column->addWidget(m_logoLabel);
    auto *logoRow = new QHBoxLayout;
    auto *logoBox = new QWidget(m_contentView);
    // The image label and the dragging view share the box's full area; logoImageViewDidChange
    // shows only one of them at a time.
    logoBox->setFixedSize(kLogoBoxWidth, kLogoBoxHeight);
    m_logoImageView = new QLabel(logoBox);
    m_logoImageView->setObjectName(ZTFaxCoverTag::Logo);
    m_logoImageView->setAlignment(Qt::AlignCenter);
    m_logoImageView->setGeometry(0, 0, kLogoBoxWidth, kLogoBoxHeight);
    m_draggingView = KKMake<ZTDraggingView>(logoBox);
    m_draggingView->setObjectName(QStringLiteral("logoDraggingView"));
    m_draggingView->setGeometry(0, 0, kLogoBoxWidth, kLogoBoxHeight);
    ZTDraggingViewDelegate drop;
    // Every drag is accepted as a copy.
    drop.entered = [](ZTDraggingView *, QDropEvent *) { return Qt::CopyAction; };
    // Only the first dropped file is used. convertLogoImageFile clears the logo first, so a path
    // that cannot be read leaves no logo.
    drop.drop = [this](ZTDraggingView *, QDropEvent *, const QList<QUrl> &files) {
        if (!files.isEmpty())
            convertLogoImageFile(files.first().toLocalFile());
        return true;
    };
    // Hovering repaints the drop target in its highlight colour through updateAppearance.
    drop.mouseEntered = [this](ZTDraggingView *, QEvent *) {
        m_logoHovered = true;
        updateAppearance();
        return true;
    };
    drop.mouseExited = [this](ZTDraggingView *, QEvent *) {
        m_logoHovered = false;
        updateAppearance();
        return true;
    };
    // A click on the empty box opens a file chooser instead of waiting for a drop.
    drop.mouseDown = [this](ZTDraggingView *, QEvent *) {
        chooseLogoFile();
        return true;
    };
    m_draggingView->setDelegate(std::move(drop));
    logoRow->addWidget(logoBox);
    m_removeButton = new QPushButton(m_contentView);
    m_removeButton->setObjectName(QStringLiteral("removeLogoButton"));
    connect(m_removeButton, &QPushButton::clicked, this, &ZTFaxCoverVC::removeLogo);
    logoRow->addWidget(m_removeButton, 0, Qt::AlignBottom);
    logoRow->addStretch();
    column->addLayout(logoRow);
    column->addStretch();

    m_bottomView = new QWidget(this);
    m_bottomView->setObjectName(QStringLiteral("coverBottomView"));
    auto *buttons = new QHBoxLayout(m_bottomView);
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->addStretch();
    m_cancelButton = new QPushButton(m_bottomView);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_okButton = new QPushButton(m_bottomView);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    // As the default button, OK is the one Return presses.
    m_okButton->setDefault(true);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    connect(m_okButton, &QPushButton::clicked, this, &ZTFaxCoverVC::ok);
    connect(m_cancelButton, &QPushButton::clicked, this, &ZTFaxCoverVC::cancel);
    // Starts in the no-logo state: the drop target is shown and the remove button hidden.
    logoImageViewDidChange();
}

// Only the headers and buttons are translated here; captions, mark texts and the logo and comment
// labels come from the page's units in setFaxPage.
void ZTFaxCoverVC::updateLocalizableStrings()
{
    m_recipientLabel->setText(ZTLocalizedString(QStringLiteral("text_cover_recipient")));
    m_senderLabel->setText(ZTLocalizedString(QStringLiteral("text_cover_sender")));
    m_removeButton->setText(ZTLocalizedString(QStringLiteral("text_remove")));
    m_okButton->setText(ZTLocalizedString(QStringLiteral("action_ok")));
    m_cancelButton->setText(ZTLocalizedString(QStringLiteral("action_cancel")));
}

void ZTFaxCoverVC::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    const bool light = KKIsLightAppearance();
    const QColor background = light ? QColor(Qt::white) : ZTColorWithHex(0x2B2C2D);
    // Four widgets get the background, the scroll viewport among them; autoFillBackground is what
    // makes the Window colour paint at all.
    for (QWidget *view : {static_cast<QWidget *>(this), m_contentView, m_bottomView, m_scrollView->viewport()}) {
        view->setAutoFillBackground(true);
        QPalette palette = view->palette();
        palette.setColor(QPalette::Window, background);
        view->setPalette(palette);
    }
    const QColor highlight = light ? ZTColorWithHex(ZTColor::kOlderTint) : ZTColorWithHex(ZTColor::kAccent);
    const QColor normal = light ? QColor(Qt::darkGray) : QColor(Qt::lightGray);
    // The colour is the highlight while the pointer is over the box and the normal grey otherwise.
    m_draggingView->drawAdditionWithColor(m_logoHovered ? highlight : normal, !m_logoHovered, 5);
}

void ZTFaxCoverVC::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    layoutForm();
}

void ZTFaxCoverVC::layoutForm()
{
    // The scroll area takes everything above the bar; for example, at height 460 it is 410 tall
    // and the bar starts at y 410. max keeps the height from going negative below 50.
    m_scrollView->setGeometry(0, 0, width(), std::max(0, height() - kBottomHeight));
    m_bottomView->setGeometry(0, height() - kBottomHeight, width(), kBottomHeight);
}

void ZTFaxCoverVC::setFaxPage(const ZTFaxPagePtr &page)
{
    // Resetting m_finished lets a reused controller accept ok or cancel again.
    m_faxPage = page;
    m_finished = false;
    // A null page gives an empty map, so every control is cleared and every caption emptied.
    const ZTFaxCoverUnitMap units = page ? page->faxCoverUnitMap() : ZTFaxCoverUnitMap();
    for (qsizetype i = 0; i < m_textFields.size(); ++i) {
        const ZTFaxCoverUnitPtr unit = units.value(m_textFields[i]->objectName());
        m_captions[i]->setText(unit ? unit->contentName() : QString());
        m_textFields[i]->setText(unit ? unit->stringValue() : QString());
        // Units marked as automatic show "auto" as a placeholder while the field is empty.
        m_textFields[i]->setPlaceholderText(unit && unit->isAuto() ? QStringLiteral("auto") : QString());
    }
    for (QCheckBox *box : std::as_const(m_checkButtons)) {
        const ZTFaxCoverUnitPtr unit = units.value(box->objectName());
        // A mark with no unit stays unchecked and has no text.
        box->setChecked(unit && unit->boolValue());
        box->setText(unit ? unit->contentName() : QString());
    }
    const ZTFaxCoverUnitPtr comments = units.value(ZTFaxCoverTag::Comments);
    m_commentTextView->setPlainText(comments ? comments->stringValue() : QString());
    m_commentLabel->setText(comments ? comments->contentName() : QString());
    const ZTFaxCoverUnitPtr logo = units.value(ZTFaxCoverTag::Logo);
    // The logo is held here until ok; removing or replacing it does not touch the unit before
    // then.
    m_logoImage = logo ? logo->imageValue() : ZTImage();
    m_logoLabel->setText(logo ? logo->contentName() : QString());
    logoImageViewDidChange();
    // A new page always starts scrolled to the top.
    m_scrollView->verticalScrollBar()->setValue(0);
}

void ZTFaxCoverVC::logoImageViewDidChange()
{
    const bool hasLogo = !m_logoImage.image().isNull();
    if (hasLogo) {
        // KeepAspectRatio scales to the largest size that fits, enlarging too: for example, 50x20
        // becomes 150x60 and 300x100 becomes 150x50.
        const QImage shown = m_logoImage.image().scaled(QSize(kLogoBoxWidth, kLogoBoxHeight), Qt::KeepAspectRatio,
                                                        Qt::SmoothTransformation);
        m_logoImageView->setPixmap(QPixmap::fromImage(shown));
    } else {
        m_logoImageView->clear();
    }
    // Exactly one of the remove button and the drop target is visible.
    m_removeButton->setVisible(hasLogo);
    m_draggingView->setVisible(!hasLogo);
}

void ZTFaxCoverVC::removeLogo()
{
    m_logoImage = ZTImage();
    logoImageViewDidChange();
}

void ZTFaxCoverVC::convertLogoImageFile(const QString &path)
{
    // Cleared first, so every failure below ends with no logo.
    m_logoImage = ZTImage();
    QFile file(path);
    // A logo never needs a huge file; a larger one is not read at all.
    if (file.size() <= kMaxLogoFileBytes && file.open(QIODevice::ReadOnly)) {
        // The read is capped at the same limit as the size check.
        ZTImage picture = ZTPictureReader::imageWithData(file.read(kMaxLogoFileBytes));
        // Fitting needs the logo unit's maximum size; with no page or no logo unit, the picture is
        // dropped.
        const ZTFaxCoverUnitPtr unit = m_faxPage ? m_faxPage->faxCoverUnitMap().value(ZTFaxCoverTag::Logo) : nullptr;
        if (!picture.image().isNull() && unit) {
            const QSizeF real = picture.realSize();
            const QSizeF fitted = ZTImage::getContentSize(real, unit->maxWidth(), unit->maxHeight());
            // An empty fitted size drops the picture. Otherwise it is converted only when it is
            // larger than the fit in some dimension, so it is never enlarged here.
            if (fitted.isEmpty())
                picture = ZTImage();
            else if (real.width() > fitted.width() || real.height() > fitted.height())
                picture = picture.convertToSize(fitted.toSize());
            if (!picture.image().isNull())
                m_logoImage = ZTSealExtractor::maskImageFromImage(picture.image(), ZTBinaryType::TextPriority);
        }
    }
    logoImageViewDidChange();
}

void ZTFaxCoverVC::chooseLogoFile()
{
    // The chooser's reply can come after the form is gone; the guard skips it then.
    QPointer<ZTFaxCoverVC> self(this);
    ZTOpenPanel::openPanelAtWindow(window(), true, false, false, QStringLiteral("webp/HEIC/jpg/jpeg/png/bmp/gif"),
                                   [self](bool ok, const QList<QUrl> &urls) {
                                       if (self && ok && !urls.isEmpty())
                                           self->convertLogoImageFile(urls.first().toLocalFile());
                                   });
}

void ZTFaxCoverVC::ok()
{
    // A second ok, an ok after cancel, or an ok without a page does nothing.
    if (m_finished || !m_faxPage)
        return;
    m_finished = true;
    // Each unit is written through its pointer, so the page's own units take the form's values;
    // units missing from the map are skipped.
    const ZTFaxCoverUnitMap units = m_faxPage->faxCoverUnitMap();
    for (QLineEdit *field : std::as_const(m_textFields))
        if (const ZTFaxCoverUnitPtr unit = units.value(field->objectName()))
            unit->setStringValue(field->text());
    if (const ZTFaxCoverUnitPtr unit = units.value(ZTFaxCoverTag::Comments))
        unit->setStringValue(m_commentTextView->toPlainText());
    for (QCheckBox *box : std::as_const(m_checkButtons))
        if (const ZTFaxCoverUnitPtr unit = units.value(box->objectName()))
            unit->setBoolValue(box->isChecked());
    if (const ZTFaxCoverUnitPtr unit = units.value(ZTFaxCoverTag::Logo))
        unit->setImageValue(m_logoImage);
    // The busy indicator stays up until the rendering callback runs.
    MVProgressHUD::showHUDAddedTo(this, true);
    m_faxPage->saveFaxCoverSetting();
    QPointer<ZTFaxCoverVC> self(this);
    // A local copy keeps this page alive for the callback and hands it to the handler, even if
    // m_faxPage changes meanwhile.
    const ZTFaxPagePtr page = m_faxPage;
    page->binary([self, page] {
        if (!self)
            return;
        if (self->m_handler)
            std::exchange(self->m_handler, {})(true, page);
        MVProgressHUD::hideHUDForView(self, false);
        // The sheet closes only after the handler has seen the rendered page.
        if (self->closeSheet)
            self->closeSheet();
    });
}

// Nothing is written back, so the page keeps its units; the handler gets false and the current
// page.
void ZTFaxCoverVC::cancel()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_handler)
        std::exchange(m_handler, {})(false, m_faxPage);
    if (closeSheet)
        closeSheet();
}
