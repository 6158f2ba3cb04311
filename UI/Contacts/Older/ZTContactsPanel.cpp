/*
 * Builds the fax-number picker sheet and carries its answer to the completion handler. The
 * constructor lays out the select-all bar, the multi-select contacts list and the two buttons,
 * then follows appearance and language notifications. beginSheetModalForWindow stores the handler
 * and opens the sheet; the sheet's own answer and both buttons end in finish, which calls the
 * handler at most once and then ends the sheet. Ticks move both ways between the select-all button
 * and the list through the delegate callback.
 */
#include "Contacts/Older/ZTContactsPanel.h"

#include "Base/ZTAppearance.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTLabel.h"
#include "Base/ZTView.h"
#include "Contacts/Older/ZTContactsListView.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QPointer>
#include <QResizeEvent>

ZTContactsPanel::ZTContactsPanel(QWidget *window)
    : MVSheetPanel(window)
{
    setObjectName(QStringLiteral("ZTContactsPanel"));
    setUpContent();
    setContentSize(QSize(kWidth, kHeight));

    // The observers capture a QPointer, so a notification arriving after the panel is gone does
    // nothing.
    QPointer<ZTContactsPanel> self(this);
    ZTObject::observeNotification(this, QStringLiteral("kZTAppearanceDidChangeNotification"),
                                  [self](const ZTNotification &) {
                                      if (self)
                                          self->setUpAppearance();
                                  });
    ZTObject::observeNotification(this, QStringLiteral("kZTLanguageChangeNotification"),
                                  [self](const ZTNotification &) {
                                      if (self)
                                          self->setUpLocalizableStrings();
                                  });
    // Run once here because the observers only react to later changes.
    setUpAppearance();
    setUpLocalizableStrings();
}

ZTContactsPanel::~ZTContactsPanel()
{
    ZTObject::cancelObserveNotifications(this);
    // The list is a child widget, deleted only after this body has run, so its delegate is cleared
    // first to keep it from calling back into the half-destroyed panel.
    if (m_contactsListView)
        m_contactsListView->setDelegate(nullptr);
}

ZTContactsPanel *ZTContactsPanel::beginSheetModalForWindow(QWidget *window, bool hiddenGroups,
                                                           CompletionHandler completionHandler)
{
    auto *panel = new ZTContactsPanel(window);
    // Set before the sheet opens, so the list already shows the chosen sections when it appears.
    panel->setIsHiddenGroups(hiddenGroups);
    panel->beginSheetModalForWindow(std::move(completionHandler));
    return panel;
}

void ZTContactsPanel::beginSheetModalForWindow(CompletionHandler completionHandler)
{
    m_handler = std::move(completionHandler);
    QPointer<ZTContactsPanel> self(this);
    // The sheet's own yes or no takes the same paths as OK and Cancel. The QPointer guards against
    // the panel having been deleted before the answer comes.
    beginSheet(ZTLocalizedString(QStringLiteral("text_contacts")), [self](bool yes) {
        if (!self)
            return;
        if (yes)
            self->okButtonClicked();
        else
            self->cancelButtonClicked();
    });
}

void ZTContactsPanel::setUpContent()
{
    m_contentView = KKMake<ZTView>(this);
    m_contentView->setResponseMode(ZTView::ResponseDefault);

    m_selectAllView = KKMake<ZTView>(m_contentView);
    m_selectAllView->setResponseMode(ZTView::ResponseDefault);
    m_selectAllLabel = new ZTLabel(m_selectAllView);
    m_selectAllLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_selectAllButton = new ZTButton(m_selectAllView);
    m_selectAllButton->setImagePosition(ZTButton::ImageOnly);
    m_selectAllButton->setImage(QIcon(ZTAppearance::sharedUnselectedImage()), ZTButtonStateNormal);
    m_selectAllButton->setImage(QIcon(ZTAppearance::sharedSelectedImage()), ZTButtonStateSelected);
    m_selectAllButton->setCanRepeatedSelection(true);
    m_selectAllButton->addTarget(this, [this](ZTButton *) { selectAllButtonClicked(); });

    m_contactsListView = KKMake<ZTContactsListView>(m_contentView);
    m_contactsListView->setDelegate(this);
    // In multi-select mode the list shows ticks and reports each change through
    // contactsListViewSelectionDidChange.
    m_contactsListView->setIsMultiselect(true);

    m_cancelButton = new ZTButton(m_contentView);
    m_cancelButton->addTarget(this, [this](ZTButton *) { cancelButtonClicked(); });
    m_okButton = new ZTButton(m_contentView);
    m_okButton->addTarget(this, [this](ZTButton *) { okButtonClicked(); });
    for (ZTButton *button : {m_cancelButton, m_okButton}) {
        QFont font = button->font();
        font.setPixelSize(15);
        button->setFont(font);
    }
    layoutContent();
}

void ZTContactsPanel::resizeEvent(QResizeEvent *event)
{
    MVSheetPanel::resizeEvent(event);
    layoutContent();
}

void ZTContactsPanel::layoutContent()
{
    if (!m_contentView)
        return;
    const int w = width();
    const int h = height();
    m_contentView->setGeometry(0, 0, w, h);
    m_selectAllView->setGeometry(0, 0, w, kBarHeight);
    // A 24 px square, 8 px from the right edge, centred in the 44 px bar; at width 400 it sits at
    // x 368, y 10.
    m_selectAllButton->setGeometry(w - 8 - 24, (kBarHeight - 24) / 2, 24, 24);
    const int labelRight = m_selectAllButton->x() - 10;
    // The label runs from x 10 to 10 px left of the button, clamped at zero width for a very
    // narrow panel; at width 400 it is 348 wide.
    m_selectAllLabel->setGeometry(10, 0, std::max(0, labelRight - 10), kBarHeight);
    // The list fills the space between the bar and the buttons, with a 1 px gap on each side; at
    // height 500 it starts at y 45 and is 410 tall.
    m_contactsListView->setGeometry(0, kBarHeight + 1, w, std::max(0, h - 2 * (kBarHeight + 1)));
    // One point between the two buttons shows the ground as a divider.
    const int okWidth = w / 2;
    m_okButton->setGeometry(w - okWidth, h - kButtonHeight, okWidth, kButtonHeight);
    // At width 400, OK is 200 wide at x 200 and Cancel is 199 wide at x 0, leaving x 199
    // uncovered.
    m_cancelButton->setGeometry(0, h - kButtonHeight, std::max(0, w - okWidth - 1), kButtonHeight);
}

void ZTContactsPanel::setUpLocalizableStrings()
{
    m_selectAllLabel->setText(ZTLocalizedString(QStringLiteral("action_select_all")));
    m_okButton->setTitle(ZTLocalizedString(QStringLiteral("action_ok")), ZTButtonStateNormal);
    m_cancelButton->setTitle(ZTLocalizedString(QStringLiteral("action_cancel")), ZTButtonStateNormal);
}

void ZTContactsPanel::setUpAppearance()
{
    const bool dark = ZTAppearance::appearance()->isDarkMode();
    const QColor ground = dark ? ZTColorWithHex(0x444444) : ZTColorWithHex(0xECEDF0);
    const QColor face = dark ? ZTColorWithHex(0x222222) : QColor(Qt::white);
    const QColor title = dark ? QColor(Qt::white) : ZTColorWithHex(ZTColor::kDarkGray);
    m_contentView->setBackgroundColor(ground);
    m_selectAllView->setBackgroundColor(face);
    m_selectAllLabel->setTextColor(dark ? QColor(Qt::white) : ZTColor::white(0.2));
    for (ZTButton *button : {m_okButton, m_cancelButton}) {
        button->setBackgroundColor(face, ZTButtonStateNormal);
        button->setBackgroundColor(ground, ZTButtonStatePressed);
        button->setTitleColor(title, ZTButtonStateNormal);
        button->updateView();
    }
}

void ZTContactsPanel::setIsHiddenGroups(bool hidden)
{
    m_isHiddenGroups = hidden;
    // Both calls go straight to the list, so a change after the sheet is open also takes effect.
    if (hidden)
        m_contactsListView->hideGroups();
    else
        m_contactsListView->unhideGroup();
}

void ZTContactsPanel::okButtonClicked()
{
    // The list is always in multi-select mode here, so this hands over the ticked numbers, or an
    // empty list when none are ticked.
    finish(true, m_contactsListView->getSelectedPhoneList());
}

void ZTContactsPanel::cancelButtonClicked()
{
    finish(false, {});
}

void ZTContactsPanel::finish(bool ok, const QList<ZTContactsPhoneModelPtr> &phones)
{
    // The handler hears once, however the sheet is answered.
    if (isEnded())
        return;
    QPointer<ZTContactsPanel> self(this);
    // std::exchange empties m_handler before the call, so a finish re-entered from inside the
    // handler finds nothing to call. The handler may delete the panel, which is why self is
    // checked before endSheet.
    if (CompletionHandler handler = std::exchange(m_handler, {}))
        handler(ok, phones);
    if (self)
        endSheet();
}

void ZTContactsPanel::selectAllButtonClicked()
{
    // The button's state is flipped here by hand, and the new state is then pushed to every number
    // in the list.
    m_selectAllButton->setSelected(!m_selectAllButton->isSelected());
    if (m_selectAllButton->isSelected())
        m_contactsListView->selectAllPhoneNumber();
    else
        m_contactsListView->unselectAllPhoneNumber();
}

void ZTContactsPanel::contactsListViewSelectionDidChange(ZTContactsListView *listView)
{
    const bool all = listView->isSelectedAllPhoneNumber();
    // Keeps the button in step: unticking any number clears the select-all tick, and ticking the
    // last one sets it. The button is only touched when its state differs.
    if (m_selectAllButton->isSelected() != all)
        m_selectAllButton->setSelected(all);
}
