/*
 * Searches one server's fax history and deletes its faxes permanently. setDevice clears the
 * results and users of a former server, and loadUserData fills the user pop-up; its entry 0 stands
 * for every user, and its other entries match m_userNames by index. search sends the filters and
 * lists the reply in m_model, and the table's rows and selection drive the empty-state label and
 * the View and Delete buttons. A deletion asks first, runs under m_deleteOverlay with one at a
 * time, and posts a notification for each fax the server deletes. Every observing page, this one
 * included, answers it by removing that fax from its model.
 */
#include "Device/ZTDeviceFaxHistoryVC.h"

#include "Appearance/KKSystemColors.h"
#include "Base/Alert/ZTAlertView.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTLabel.h"
#include "Device/ZTDeviceBoxView.h"
#include "Base/Button/ZTWrapCheckBox.h"
#include "Base/Scroll/ZTVerticalScrollArea.h"
#include "Device/ZTDeviceButtonFit.h"
#include "Device/ZTDeviceFaxTableModel.h"
#include "Device/ZTDeviceFormStyle.h"
#include "Expand/Date/ZTDate.h"
#include "Expand/Language/ZTDateFormatters.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/MVFaxViewerWindowController.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Fax/ZTFaxListNotifications.h"
#include "Network/Admin/ZTDeviceUserSession.h"
#include "Network/Fax/ZTDeleteFaxListSession.h"
#include "Network/Fax/ZTQueryFaxHistorySession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <climits>

namespace {

// Each entry pairs a column key and the string key of its title with a number and a function that
// gives a fax's text for that column.
QList<ZTDeviceFaxTableModel::Column> historyColumns()
{
    return {
        {QStringLiteral("type"), QStringLiteral("text_direction"), 50, [](const ZTFaxModel &f) { return f.getDirectionString(); }},
        {QStringLiteral("receiver"), QStringLiteral("text_recipients"), 50, [](const ZTFaxModel &f) { return f.receiver(); }},
        {QStringLiteral("sender"), QStringLiteral("text_sender"), 50, [](const ZTFaxModel &f) { return f.sender(); }},
        {QStringLiteral("phoneNumber"), QStringLiteral("text_fax_number"), 50, [](const ZTFaxModel &f) { return f.getFaxNumber(); }},
        {QStringLiteral("dateTime"), QStringLiteral("text_time"), 200, [](const ZTFaxModel &f) { return f.getDateTimeString(); }},
        {QStringLiteral("spendTime"), QStringLiteral("text_speed_seconds"), 50, [](const ZTFaxModel &f) { return QString::number(f.spendTime()); }},
        {QStringLiteral("status"), QStringLiteral("text_status"), 50, [](const ZTFaxModel &f) { return f.getStatusString(); }},
        {QStringLiteral("remarks"), QStringLiteral("text_text_remarks"), 200, [](const ZTFaxModel &f) { return f.remarks(); }},
    };
}

ZTDeviceFaxHistoryVC::FaxOpener &faxOpener()
{
    // One opener for every history page, kept for the program's life; while it is empty,
    // viewContentWithRow opens the fax viewer window.
    static ZTDeviceFaxHistoryVC::FaxOpener opener;
    return opener;
}

QDateEdit *makeDatePicker(QWidget *parent)
{
    auto *picker = new QDateEdit(parent);
    picker->setCalendarPopup(true);
    picker->setFixedHeight(28);
    picker->setMinimumWidth(130);
    return picker;
}

} // namespace

ZTDeviceFaxHistoryVC::ZTDeviceFaxHistoryVC(QWidget *parent)
    : ZTDeviceBaseViewController(parent)
{
}

void ZTDeviceFaxHistoryVC::setFaxOpener(FaxOpener opener)
{
    // Replaces the opener of every page at once, as all of them share the one static.
    faxOpener() = std::move(opener);
}

QString ZTDeviceFaxHistoryVC::deletingText(qsizetype deleted, qsizetype total)
{
    // Each "%d" of the text in turn takes deleted, then total: with 2 of 5 deleted, "%d / %d"
    // reads "2 / 5". A text with one "%d" takes only deleted, and one with none is left as it is.
    QString text = ZTLocalizedString(QStringLiteral("deleting_faxes"));
    for (qsizetype value : {deleted, total}) {
        const qsizetype at = text.indexOf(QLatin1String("%d"));
        if (at < 0)
            break;
        text.replace(at, 2, QString::number(value));
    }
    return text;
}

const QList<ZTFaxModelPtr> &ZTDeviceFaxHistoryVC::faxList() const
{
    return m_model->faxes();
}

void ZTDeviceFaxHistoryVC::setUpUI()
{
    // A low window scrolls the page down rather than squeezing its form.
    QWidget *content = ZTVerticalScrollArea::fillPage(this)->content();
    m_form = new QWidget(content);
    auto *pageLayout = new QVBoxLayout(content);
    pageLayout->setContentsMargins(20, 20, 20, 15);
    pageLayout->addWidget(m_form);

    auto *formLayout = new QVBoxLayout(m_form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(12);
    m_box = KKMake<ZTDeviceBoxView>(m_form);
    formLayout->addWidget(m_box);

    content = m_box->contentView();
    QFormLayout *grid = ZTDeviceFormStyle::makeFormLayout(content, 10, 10);
    m_userNameLabel = new QLabel(content);
    m_timeFromLabel = new QLabel(content);
    m_timeToLabel = new QLabel(content);
    m_faxNumberLabel = new QLabel(content);
    m_userNameButton = new QComboBox(content);
    m_userNameButton->setFixedHeight(28);
    m_userNameButton->setMinimumWidth(130);
    m_fromDatePicker = makeDatePicker(content);
    m_toDatePicker = makeDatePicker(content);
    m_fromDatePicker->setDate(ZTDate::dateByAddingYear(QDateTime::currentDateTime(), 0, 0, -1).date());
    m_toDatePicker->setDate(QDate::currentDate());
    m_faxNumberTextField = KKMake<ZTTextField>(content);
    m_faxNumberTextField->setFixedHeight(28);
    m_faxNumberTextField->setMinimumWidth(130);
    m_receiveButton = new ZTWrapCheckBox(content);
    m_sendButton = new ZTWrapCheckBox(content);
    // Both directions are searched until the user unchecks one.
    m_receiveButton->setChecked(true);
    m_sendButton->setChecked(true);
    auto *searchButton = ZTDeviceFormStyle::makeButton(content);
    connect(searchButton, &QAbstractButton::clicked, this, [this] { search(); });
    m_searchButton = searchButton;

    grid->addRow(m_userNameLabel, m_userNameButton);
    grid->addRow(m_faxNumberLabel, m_faxNumberTextField);
    grid->addRow(m_timeFromLabel, m_fromDatePicker);
    grid->addRow(m_timeToLabel, m_toDatePicker);
    auto *directions = new QHBoxLayout;
    directions->setSpacing(15);
    directions->addWidget(m_sendButton);
    directions->addWidget(m_receiveButton);
    directions->addStretch(1);
    // Under the fields they narrow, not in the label column.
    ZTDeviceFormStyle::addUntitledRow(grid, directions);
    // Search on a row of its own, so the directions keep their width.
    auto *searchRow = new QHBoxLayout;
    searchRow->addStretch(1);
    searchRow->addWidget(searchButton);
    // A row given only a layout spans both columns of the form.
    grid->addRow(searchRow);

    // Parented to the page, so it lives as long as the page; setFaxes and removeFax change its
    // rows.
    m_model = new ZTDeviceFaxTableModel(historyColumns(), this);
    m_tableView = ZTDeviceFaxTableModel::makeTableView(m_model, m_form);
    // Extended selection lets several rows go to one deletion.
    m_tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A low window keeps a few rows of results rather than cutting the form.
    m_tableView->setMinimumHeight(60);
    connect(m_tableView, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            viewContentWithRow(index.row());
    });
    // The empty state lies over the table, a sibling of it so that screen
    // readers reach it; clicks go through to the table.
    m_emptyLabel = new QLabel(m_form);
    m_emptyLabel->setTextFormat(Qt::PlainText);
    m_emptyLabel->setWordWrap(true);
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setContentsMargins(20, 0, 20, 0);
    m_emptyLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *tableArea = new QGridLayout;
    tableArea->setContentsMargins(0, 0, 0, 0);
    tableArea->addWidget(m_tableView, 0, 0);
    // Same cell as the table, so the label lies over it.
    tableArea->addWidget(m_emptyLabel, 0, 0);
    // Stretch 1: the table area takes the form's spare height.
    formLayout->addLayout(tableArea, 1);
    const auto rowsChanged = [this] {
        updateEmptyState();
        updateRowButtons();
    };
    // A reset of the rows drops the selection without a selection signal.
    connect(m_model, &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateRowButtons(); });

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    m_viewButton = ZTDeviceFormStyle::makeButton(m_form);
    m_deletePermanentButton = ZTDeviceFormStyle::makeButton(m_form);
    connect(m_viewButton, &QAbstractButton::clicked, this, [this] { viewContent(); });
    connect(m_deletePermanentButton, &QAbstractButton::clicked, this, [this] { deletePermanent(); });
    buttons->addWidget(m_viewButton);
    buttons->addWidget(m_deletePermanentButton);
    buttons->addStretch(1);
    formLayout->addLayout(buttons);
    // No row is selected yet, so View and Delete start disabled.
    updateRowButtons();

    ZTDeviceBaseViewController::setUpUI();
}

void ZTDeviceFaxHistoryVC::updateEmptyState()
{
    QString text;
    // Before any search the hint names the Search button, and after a search with no result the
    // no-faxes text shows; any row clears the text and hides the label.
    if (m_model->rowCount() == 0) {
        text = m_searched ? ZTLocalizedString(QStringLiteral("text_history_no_faxes"))
                          : ZTLocalizedString(QStringLiteral("text_history_search_hint"))
                                .arg(ZTLocalizedString(QStringLiteral("text_search")));
    }
    m_emptyLabel->setText(text);
    m_emptyLabel->setAccessibleName(text);
    m_emptyLabel->setVisible(!text.isEmpty());
    // A reader on the table hears why it is empty.
    m_tableView->setAccessibleDescription(text);
}

void ZTDeviceFaxHistoryVC::updateRowButtons()
{
    const bool chosen = m_tableView->selectionModel() && m_tableView->selectionModel()->hasSelection();
    m_viewButton->setEnabled(chosen);
    m_deletePermanentButton->setEnabled(chosen);
}

void ZTDeviceFaxHistoryVC::setUpObserveNotifications()
{
    ZTDeviceBaseViewController::setUpObserveNotifications();
    QPointer<ZTDeviceFaxHistoryVC> self(this);
    // The callback checks self, so it does nothing once the page is gone.
    ZTObject::observeNotification(this, kZTFaxDeletedPermanentlyNotification, [self](const ZTNotification &note) {
        if (self)
            self->deleteFaxSucceeded(note.object.value<ZTFaxModelPtr>());
    });
}

void ZTDeviceFaxHistoryVC::setUpLocalizableStrings()
{
    ZTDeviceBaseViewController::setUpLocalizableStrings();
    m_box->setTitle(ZTLocalizedString(QStringLiteral("text_search_options")));
    m_userNameLabel->setText(ZTLocalizedStringWithColon(QStringLiteral("text_user_name")));
    m_timeFromLabel->setText(ZTLocalizedStringWithColon(QStringLiteral("text_time_from")));
    m_timeToLabel->setText(ZTLocalizedString(QStringLiteral("text_to")));
    m_faxNumberLabel->setText(ZTLocalizedStringWithColon(QStringLiteral("text_fax_number")));
    m_sendButton->setText(ZTLocalizedString(QStringLiteral("text_send_history")));
    m_receiveButton->setText(ZTLocalizedString(QStringLiteral("text_recv_history")));
    m_searchButton->setText(ZTLocalizedString(QStringLiteral("text_search")));
    m_viewButton->setText(ZTLocalizedString(QStringLiteral("action_view_content")));
    m_deletePermanentButton->setText(ZTLocalizedString(QStringLiteral("action_delete_permanent")));
    for (QAbstractButton *button : {m_searchButton, m_viewButton, m_deletePermanentButton})
        ZTDeviceFitButton(button);
    const QLocale locale = ZTCurrentLocale();
    for (QDateEdit *picker : {m_fromDatePicker, m_toDatePicker}) {
        picker->setLocale(locale);
        // Whole days only, in the locale's short date format.
        picker->setDisplayFormat(locale.dateFormat(QLocale::ShortFormat));
    }
    // The first entry stands for every user, in the language shown.
    if (m_userNameButton->count() == 0)
        m_userNameButton->addItem(QString());
    m_userNameButton->setItemText(0, ZTLocalizedString(QStringLiteral("text_all_users")));
    // Keeps entry 0 of m_userNames in step with the pop-up's, so both still match by index after a
    // language change.
    if (!m_userNames.isEmpty())
        m_userNames[0] = m_userNameButton->itemText(0);
    // The column titles follow the new language too.
    m_model->reloadTitles();
    updateEmptyState();
}

void ZTDeviceFaxHistoryVC::setUpAppearanceLightMode()
{
    ZTDeviceBaseViewController::setUpAppearanceLightMode();
    style(true);
}

void ZTDeviceFaxHistoryVC::setUpAppearanceDarkMode()
{
    ZTDeviceBaseViewController::setUpAppearanceDarkMode();
    style(false);
}

void ZTDeviceFaxHistoryVC::style(bool light)
{
    ZTDeviceFaxTableModel::styleTableView(m_tableView, light);
    ZTDeviceFormStyle::styleTextField(m_faxNumberTextField, light);
    ZTDeviceFormStyle::styleLabels({m_userNameLabel, m_timeFromLabel, m_timeToLabel, m_faxNumberLabel}, light);
    QPalette palette = m_emptyLabel->palette();
    palette.setColor(QPalette::WindowText, KKSystemColors::secondaryLabelColor());
    m_emptyLabel->setPalette(palette);
}

void ZTDeviceFaxHistoryVC::setDevice(const ZTDeviceModelPtr &device)
{
    // Compared before the base stores the new server, since device() changes then.
    const bool another = device != this->device();
    ZTDeviceBaseViewController::setDevice(device);
    if (another) {
        // Another server's faxes and users are never shown under this one's name.
        m_searched = false;
        m_model->setFaxes({});
        m_userNames.clear();
        // Keeps only the every-user entry and selects it.
        while (m_userNameButton->count() > 1)
            m_userNameButton->removeItem(1);
        m_userNameButton->setCurrentIndex(0);
        // The overlay of a deletion for the former server goes; replyGuard drops that deletion's
        // later replies.
        if (m_deleteOverlay)
            m_deleteOverlay->dismiss();
    }
    // Runs on every hand-over, also for the same server, so the user list is read afresh.
    loadUserData();
}

void ZTDeviceFaxHistoryVC::loadUserData()
{
    if (!device() || !checkPermission())
        return;
    auto alive = replyGuard();
    QPointer<ZTDeviceFaxHistoryVC> self(this);
    // The reply replaces the user list; a failed read is ignored, and the pop-up keeps what it
    // had.
    ZTDeviceUserSession::getUserNamesFromDevice(
        device(),
        [self, alive](const QStringList &names) {
            if (!alive())
                return;
            // Entry 0 again stands for every user, so the pop-up and m_userNames share indexes.
            self->m_userNames = QStringList{ZTLocalizedString(QStringLiteral("text_all_users"))} + names;
            self->m_userNameButton->clear();
            self->m_userNameButton->addItems(self->m_userNames);
            self->m_userNameButton->setCurrentIndex(0);
        },
        [](int, const QString &) {});
}

void ZTDeviceFaxHistoryVC::search()
{
    if (!device() || !checkPermission())
        return;
    const int position = m_userNameButton->currentIndex();
    // Entry 0, or no selection (-1), asks for every user; an index past m_userNames also gives an
    // empty name, because value() returns a default QString.
    const QString user = position < 1 ? QString() : m_userNames.value(position);
    // The day pickers give whole days; the query takes the first and the last second itself.
    const QDateTime from = m_fromDatePicker->date().startOfDay();
    const QDateTime to = m_toDatePicker->date().startOfDay();
    const QString number = m_faxNumberTextField->text();
    // The wait ends in the reply or in readFailure, whose Retry searches again with the filters as
    // they are then.
    startWait();
    auto alive = replyGuard();
    QPointer<ZTDeviceFaxHistoryVC> self(this);
    ZTQueryFaxHistorySession::queryDevice(
        device(), user, from, to, number, m_receiveButton->isChecked(), m_sendButton->isChecked(), INT_MAX,
        [self, alive, number](const QList<ZTFaxModelPtr> &faxes, bool) {
            if (!alive())
                return;
            self->stopWait();
            // The query hands back every fax of its windows: only those whose
            // number holds the typed text are listed.
            QList<ZTFaxModelPtr> matching;
            for (const ZTFaxModelPtr &fax : faxes) {
                if (number.isEmpty() || fax->getFaxNumber().contains(number))
                    matching << fax;
            }
            // From now on, an empty table means no match rather than no search yet.
            self->m_searched = true;
            self->m_model->setFaxes(matching);
        },
        readFailure([this] { search(); }));
}

void ZTDeviceFaxHistoryVC::viewContent()
{
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
    // The first row in the selection model's list, not the lowest; -1 when none is selected.
    viewContentWithRow(rows.isEmpty() ? -1 : rows.first().row());
}

void ZTDeviceFaxHistoryVC::viewContentWithRow(int row)
{
    const ZTFaxModelPtr fax = m_model->faxAtRow(row);
    // A row that gives no fax opens nothing.
    if (!fax)
        return;
    if (faxOpener()) {
        // A set opener takes the fax instead of the viewer window.
        faxOpener()(this, fax);
        return;
    }
    MVFaxViewerWindowController *viewer = ZTWindowController::openWindowBeside<MVFaxViewerWindowController>(this);
    viewer->viewFax(fax, 0, 2);
}

void ZTDeviceFaxHistoryVC::deletePermanent()
{
    // A deletion already running blocks another.
    if (!device() || !checkPermission() || m_deleteOverlay)
        return;
    QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
    // Sorted into table order, so the question names the topmost faxes first.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QList<ZTFaxModelPtr> faxes;
    for (const QModelIndex &index : rows) {
        if (const ZTFaxModelPtr fax = m_model->faxAtRow(index.row()))
            faxes << fax;
    }
    if (faxes.isEmpty())
        return;
    // Nothing comes back from a permanent deletion: the user says yes first.
    QPointer<ZTDeviceFaxHistoryVC> self(this);
    ZTAskAlert::presentSheet(window(), {}, deleteQuestion(faxes), {}, QStringLiteral("action_delete_permanent"), true,
                             true, [self, faxes](bool yes) {
                                 // faxes was captured when the question was asked, so a yes
                                 // deletes those even if the selection changed meanwhile.
                                 if (yes && self)
                                     self->deleteFaxes(faxes);
                             });
}

QString ZTDeviceFaxHistoryVC::deleteQuestion(const QList<ZTFaxModelPtr> &faxes)
{
    // The numbers of the first few faxes name what goes.
    static constexpr qsizetype kNamed = 3;
    QStringList named;
    // With five faxes, the first three appear as "number (time)", or as the number alone when the
    // time is empty, followed by an ellipsis. The count 5 fills the text's first placeholder and
    // the joined names fill its second.
    for (qsizetype i = 0; i < faxes.size() && i < kNamed; ++i) {
        const ZTFaxModelPtr &fax = faxes.at(i);
        const QString number = fax->getFaxNumber().trimmed();
        const QString when = fax->getDateTimeString().trimmed();
        named << (when.isEmpty() ? number : QStringLiteral("%1 (%2)").arg(number, when));
    }
    if (faxes.size() > kNamed)
        named << QStringLiteral("…");
    return ZTLocalizedString(QStringLiteral("ask_delete_server_faxes"))
        .arg(faxes.size())
        .arg(named.join(QStringLiteral(", ")));
}

void ZTDeviceFaxHistoryVC::deleteFaxes(const QList<ZTFaxModelPtr> &faxes)
{
    // Checked again: by the time the answer comes, the page may have another server or a deletion
    // may be running.
    if (!device() || !checkPermission() || m_deleteOverlay || faxes.isEmpty())
        return;
    QList<qint64> taskIDs;
    for (const ZTFaxModelPtr &fax : faxes)
        taskIDs << fax->taskID();
    // Its title shows the progress, and while it exists no second deletion starts.
    m_deleteOverlay = ZTAlertView::animateAtView(this);
    auto alive = replyGuard();
    QPointer<ZTDeviceFaxHistoryVC> self(this);
    const qsizetype total = taskIDs.size();
    ZTDeleteFaxListSession::deleteFaxes(
        taskIDs, true, device()->hexID(),
        [self, alive, faxes, total](bool finished, std::optional<qint64> deletedTaskID,
                                    const QList<qint64> &successful, const QList<qint64> &) {
            // Posted before the alive check, so pages still showing the fax drop it even when this
            // page is gone or works on another server; faxes is a captured copy.
            if (deletedTaskID) {
                // The last of the faxes being deleted that has this task.
                for (qsizetype i = faxes.size() - 1; i >= 0; --i) {
                    if (faxes.at(i)->taskID() == *deletedTaskID) {
                        ZTObject::postNotificationName(kZTFaxDeletedPermanentlyNotification,
                                                       QVariant::fromValue(faxes.at(i)));
                        break;
                    }
                }
            }
            if (!alive())
                return;
            // A progress step: the overlay's title counts the faxes deleted so far against total.
            if (!finished) {
                if (self->m_deleteOverlay && self->m_deleteOverlay->titleLabel())
                    self->m_deleteOverlay->titleLabel()->setText(deletingText(successful.size(), total));
                return;
            }
            if (self->m_deleteOverlay)
                self->m_deleteOverlay->dismiss();
            // Cleared so that a new deletion may start.
            self->m_deleteOverlay = nullptr;
            // The page may have been left behind: the outcome names its server.
            if (successful.isEmpty())
                ZTAskAlert::presentToWindowWithTitle(self->window(),
                                                     self->outcomeText(QStringLiteral("tips_faxes_not_deleted_on")));
            // Sent after the outcome, for a host that waits on this page's work.
            emit self->workFinished();
        });
}

void ZTDeviceFaxHistoryVC::deleteFaxSucceeded(const ZTFaxModelPtr &fax)
{
    // A notification without a fax changes nothing.
    if (fax)
        m_model->removeFax(fax);
}
