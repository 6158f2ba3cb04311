/*
 * Carries out fax actions for one page: view requests shown in that page's viewer, plus report,
 * delete, remarks, distribute, pause and retry requests that rows and menus post with the fax as
 * object. A page subscribes with observeViewRequests, observeFaxActions or both. Server calls
 * finish in callbacks that hold a QPointer to this object and stop once it is gone. The two repeat
 * guards and the clock are file statics shared by every instance, so a double click seen by
 * several pages acts once. The viewer is reached only through the Viewer callbacks, either wrapped
 * around a split viewer or given directly.
 */
#include "FaxPage/MVFaxPageActions.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/Sheet/MVPickerPanel.h"
#include "Base/Sheet/MVTextInputPanel.h"
#include "Base/Window/ZTWindowController.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxList/ZTViewFaxModel.h"
#include "FaxViewer/MVFaxViewerController.h"
#include "FaxViewer/MVSplitFaxViewerController.h"
#include "FaxViewer/ZTFaxViewerController.h"
#include "FaxViewer/ZTFaxViewerWinCtrl.h"

#include "Base/KKTemplateView.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Network/Admin/ZTDeviceUserSession.h"
#include "Network/Fax/ZTFaxDistributeSession.h"
#include "Network/Fax/ZTFaxStateChanges.h"
#include "Service/Manager/ZTFaxManager.h"

#include <QDateTime>

namespace {

// Shared by every page: one double click, one action.
double s_viewFaxUntil = 0;
// The report guard is separate from the view guard, so opening a fax does not block a report just
// after it.
double s_reportUntil = 0;
// When empty, time comes from the wall clock; setClock replaces it for every instance.
MVFaxPageActions::Clock s_clock;

double now()
{
    // Milliseconds divided by 1000, so the guards work in seconds.
    return s_clock ? s_clock() : QDateTime::currentMSecsSinceEpoch() / 1000.0;
}

// Takes the guard unless it is still held.
bool takeGuard(double &until)
{
    const double t = now();
    // With a guard of 0.5 s, a take at 10.0 sets until to 10.5; a second take at 10.2 fails, and
    // one at 10.5 succeeds and moves until to 11.0.
    if (t < until)
        return false;
    until = t + MVFaxPageActions::kRepeatGuard;
    return true;
}

} // namespace

MVFaxPageActions::MVFaxPageActions(QWidget *page, MVSplitFaxViewerController *viewer, QList<quint64> viewListTypes)
    : MVFaxPageActions(page, Viewer{}, std::move(viewListTypes))
{
    // The callbacks hold a QPointer, so they do nothing once the split viewer is destroyed.
    const QPointer<MVSplitFaxViewerController> split(viewer);
    m_viewer.show = [split](const ZTFaxModelPtr &fax, int page) {
        if (split)
            split->showFax(fax, page);
    };
    m_viewer.hide = [split] {
        if (split && !split->isHidden())
            split->hide();
    };
}

// Parented to the page, so the actions are deleted along with it.
MVFaxPageActions::MVFaxPageActions(QWidget *page, Viewer viewer, QList<quint64> viewListTypes)
    : QObject(page), m_page(page), m_viewer(std::move(viewer)), m_viewListTypes(std::move(viewListTypes))
{
}

void MVFaxPageActions::setClock(Clock clock)
{
    // The clock is shared by every instance, so changing it moves both guards on every page.
    s_clock = std::move(clock);
}

void MVFaxPageActions::resetGuards()
{
    // With both at 0, the next take of either guard succeeds at any clock time of 0 or more.
    s_viewFaxUntil = 0;
    s_reportUntil = 0;
}

void MVFaxPageActions::observeViewRequests()
{
    ZTObject::observeNotification(this, kZTFaxShowNotification, [this](const ZTNotification &n) { viewFax(n.object); });
}

void MVFaxPageActions::observeFaxActions()
{
    // Binds a notification name to a member handler; notifications whose object holds no fax are
    // dropped before the handler runs.
    const auto on = [this](const QString &name, void (MVFaxPageActions::*handler)(const ZTFaxModelPtr &)) {
        ZTObject::observeNotification(this, name, [this, handler](const ZTNotification &n) {
            if (ZTFaxModelPtr fax = n.object.value<ZTFaxModelPtr>())
                (this->*handler)(fax);
        });
    };
    // These names are written as literals and must equal the strings that the rows post.
    on(QStringLiteral("kZTFaxTransmissionReportNotification"), &MVFaxPageActions::transmissionReport);
    on(kZTAskDeleteFaxNotification, &MVFaxPageActions::askDeleteFax);
    on(kZTFaxEditRemarksNotification, &MVFaxPageActions::editFaxRemarks);
    on(kZTFaxDistributeNotification, &MVFaxPageActions::distributeFax);
    on(QStringLiteral("kZTPauseSendFaxNotification"), &MVFaxPageActions::cancelSending);
    on(QStringLiteral("kZTRetryFaxNotification"), &MVFaxPageActions::retryFax);
}

QWidget *MVFaxPageActions::window() const
{
    // Alerts and panels get no window when there is no page.
    return m_page ? m_page->window() : nullptr;
}

void MVFaxPageActions::hideViewer()
{
    if (m_viewer.hide)
        m_viewer.hide();
}

void MVFaxPageActions::showMessage(const QString &message)
{
    ZTAskAlert::presentToWindowWithTitle(window(), message);
}

void MVFaxPageActions::viewFax(const QVariant &object)
{
    const ZTViewFaxModelPtr request = object.value<ZTViewFaxModelPtr>();
    if (!request || !m_viewer.show)
        return;
    // Only the page that shows the request takes the guard, so the other
    // page's requests are never swallowed.
    const quint64 type = request->listType();
    // An empty list means every list except favourites; a request from the inbox (type 1) is taken
    // by such a page but not by the favourites page, which lists only ListFavorite.
    const bool ours = m_viewListTypes.isEmpty() ? type != ZTFaxManager::ListFavorite : m_viewListTypes.contains(type);
    if (!ours || !takeGuard(s_viewFaxUntil))
        return;
    m_viewer.show(request->fax(), int(request->pageIndex()));
    emit faxShown(request->fax(), int(request->pageIndex()));
}

void MVFaxPageActions::transmissionReport(const ZTFaxModelPtr &fax)
{
    // The guard is taken first, so a second report request within the guard does nothing.
    if (!takeGuard(s_reportUntil) || !m_page)
        return;
    ZTFaxViewerWinCtrl *report = nullptr;
    // A page inside a window controller opens the report through it; otherwise a free window is
    // shown and deletes itself when closed.
    if (ZTWindowController *owner = ZTWindowController::controllerOf(m_page)) {
        report = owner->newWindowWithControllerClass<ZTFaxViewerWinCtrl>(true);
    } else {
        report = KKMake<ZTFaxViewerWinCtrl>();
        report->setAttribute(Qt::WA_DeleteOnClose);
        report->showWindow();
    }
    report->viewFax(fax, 0, ZTFaxViewerController::StyleTransmissionReport);
    // Closed reports leave the list, which would otherwise grow for the page's life.
    m_reportWindows.removeIf([](const QPointer<ZTFaxViewerWinCtrl> &window) { return window.isNull(); });
    // The QPointer turns null when its window is deleted, which the cleanup above relies on.
    m_reportWindows.append(report);
}

void MVFaxPageActions::askDeleteFax(const ZTFaxModelPtr &fax)
{
    QPointer<MVFaxPageActions> self(this);
    // The alert may outlive this object, so the answer checks self before deleting.
    ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_are_you_sure_to_delete_this_fax"), [self, fax](bool ok) {
        if (self && ok)
            self->deleteFax(fax);
    });
}

void MVFaxPageActions::deleteFax(const ZTFaxModelPtr &fax)
{
    // The busy indicator stays up until the server answers and is hidden in the callback.
    if (m_page)
        MVProgressHUD::showHUDAddedTo(m_page, true);
    QPointer<MVFaxPageActions> self(this);
    ZTFaxStateChanges::deleteFromDevice(fax, [self, fax](bool success, const QString &message) {
        if (!self)
            return;
        if (self->m_page)
            MVProgressHUD::hideHUDForView(self->m_page, true);
        if (success) {
            // After a successful deletion the viewer closes, since the fax it shows is gone.
            self->hideViewer();
            return;
        }
        // A fax being sent is refused with the server's refusal text: it is
        // not offered for local deletion, so it never reaches the recycle bin.
        // Only a server or transport failure leads to the offline question.
        if (ZTFaxStateChanges::isBeingSent(*fax))
            self->showMessage(message);
        else
            self->askOfflineDeleteFax(fax);
    });
}

void MVFaxPageActions::askOfflineDeleteFax(const ZTFaxModelPtr &fax)
{
    QPointer<MVFaxPageActions> self(this);
    ZTAskAlert::presentToWindow(window(), QStringLiteral("IDS_DELETE_FAX_WHEN_OFFLINE_WARNING"), [self, fax](bool ok) {
        // No, or a gone object, ends it; otherwise a fax already in the recycle bin is deleted
        // permanently and any other is moved there, the viewer closing only when that succeeds.
        if (!self || !ok)
            return;
        // A fax that started sending while the question was open stays put
        // (the local deletion refuses it too).
        if (!ZTFaxStateChanges::isBeingSent(*fax) && ZTFaxStateChanges::deleteWithPermanently(fax, fax->isDeleted()))
            self->hideViewer();
    });
}

void MVFaxPageActions::editFaxRemarks(const ZTFaxModelPtr &fax)
{
    // The title says add or edit according to whether the fax has remarks yet.
    const QString titleKey = fax->remarks().isEmpty() ? QStringLiteral("action_add_remarks")
                                                      : QStringLiteral("action_edit_remarks");
    MVTextInputPanel::beginSheetModalForWindow(
        window(), titleKey, QStringLiteral("hint_please_enter_remarks"), fax->remarks(), false,
        [fax](bool confirmed, const QString &text, MVTextInputViewController::Finish finish) {
            // A cancelled panel changes nothing.
            if (!confirmed)
                return;
            // finish reports the server result to the panel; a failure shows the failure text and
            // the server error joined by a colon.
            ZTFaxStateChanges::modifyRemarks(fax, text, [finish](bool success, const QString &error) {
                if (success)
                    finish(true, {});
                else
                    finish(false, ZTFormatLocalizedText(QStringLiteral("%@:%@"),
                                                        {ZTLocalizedString(QStringLiteral("tips_failed_edit_remarks")),
                                                         error}));
            });
        });
}

void MVFaxPageActions::distributeFax(const ZTFaxModelPtr &fax)
{
    // A viewer's own distribute callback takes over and the user-list dialog is skipped.
    if (m_viewer.distribute) {
        m_viewer.distribute(fax);
        return;
    }
    const ZTDeviceModelPtr device = fax->device();
    // Without a device there is no server to ask for user names.
    if (!device) {
        showMessage(ZTLocalizedString(QStringLiteral("tips_connect_server_failed")));
        return;
    }
    if (m_page)
        MVProgressHUD::showHUDAddedTo(m_page, true);
    QPointer<MVFaxPageActions> self(this);
    // Both callbacks share this hider, which does nothing once the object or page is gone.
    const auto hideHUD = [self] {
        if (self && self->m_page)
            MVProgressHUD::hideHUDForView(self->m_page, false);
    };
    ZTDeviceUserSession::getUserNamesFromDevice(
        device,
        [self, fax, hideHUD](const QStringList &names) {
            // The indicator is hidden before the picker opens, so the two never show together.
            hideHUD();
            if (self)
                self->showDistributeFaxDiglogWithUserNames(names, fax);
        },
        [self, hideHUD](int status, const QString &message) {
            Q_UNUSED(status);
            hideHUD();
            if (self)
                self->showMessage(message);
        });
}

QStringList MVFaxPageActions::chosenNames(const QStringList &names, const QList<int> &rows)
{
    // Rows are sorted, stripped of duplicates and bounded by the names; names a, b, c with rows 2,
    // 0, 2, 5 give a, c.
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QStringList chosen;
    for (int row : sorted) {
        if (row >= 0 && row < names.size())
            chosen.append(names.at(row));
    }
    return chosen;
}

void MVFaxPageActions::showDistributeFaxDiglogWithUserNames(const QStringList &names, const ZTFaxModelPtr &fax)
{
    QPointer<MVFaxPageActions> self(this);
    MVPickerPanel::beginSheetModalForWindow(
        window(), true, QStringLiteral("action_distribute"), names, {},
        [self, names, fax](bool confirmed, const QList<int> &rows, MVPickerViewController::Reply reply) {
            if (!confirmed)
                return;
            const QStringList chosen = chosenNames(names, rows);
            ZTFaxDistributeSession::distributeFax(
                fax->taskID(), chosen, fax->deviceHexID(),
                [self, reply]() {
                    // reply(true) tells the picker the distribution worked; the success indicator
                    // shows only while the page remains.
                    reply(true, {});
                    if (self && self->m_page)
                        MVProgressHUD::showSuccessHUDAddedTo(self->m_page);
                },
                [reply](int status, const QString &message) {
                    Q_UNUSED(status);
                    reply(false, message);
                });
        });
}

void MVFaxPageActions::cancelSending(const ZTFaxModelPtr &fax)
{
    QPointer<MVFaxPageActions> self(this);
    // Only failures are shown; a successful pause gives no message.
    ZTFaxStateChanges::pauseSend(fax, [self](bool success, const QString &message) {
        if (self && !success)
            self->showMessage(message);
    });
}

void MVFaxPageActions::retryFax(const ZTFaxModelPtr &fax)
{
    QPointer<MVFaxPageActions> self(this);
    ZTFaxStateChanges::retrySend(fax, [self](bool success, const QString &message) {
        if (self && !success)
            self->showMessage(message);
    });
}

std::optional<MVFaxPageActions::NoticeTarget> MVFaxPageActions::noticeTarget(const QVariantMap &userInfo)
{
    // A missing id reads as 0. new_fax points to the inbox; the two send results point to the
    // outbox; any other type gives no target.
    const QString type = userInfo.value(QStringLiteral("type")).toString();
    const qint64 id = userInfo.value(QStringLiteral("id")).toLongLong();
    if (type == QStringLiteral("new_fax"))
        return NoticeTarget{true, id};
    if (type == QStringLiteral("send_fax_successfully") || type == QStringLiteral("send_fax_failed"))
        return NoticeTarget{false, id};
    return std::nullopt;
}

void MVFaxPageActions::bringToFront(QWidget *window)
{
    // A minimized window is restored first, then shown, raised and activated.
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

void MVFaxPageActions::showFaxNotice(const QVariant &object, const std::function<bool(quint64 listType)> &shownInMain)
{
    const QString view = ZTLocalizedString(QStringLiteral("text_view_now"));
    const QString skip = ZTLocalizedString(QStringLiteral("action_skip"));
    // No fax object stands for several new faxes: one summary notice with the manager's new-inbox
    // count, skipped when the main window already shows the inbox.
    if (!object.isValid() || object.isNull()) {
        if (shownInMain(ZTFaxManager::ListInbox))
            return;
        // The count is 0 when there is no manager.
        const qint64 count = ZTFaxManager::manager() ? ZTFaxManager::manager()->newInboxFaxCount() : 0;
        ZTNotificationCenter::notifyWithTitle(
            ZTLocalizedStringWithArguments(QStringLiteral("tips_received_new_fax"), {count}), {},
            {{QStringLiteral("type"), QStringLiteral("new_fax")}}, view, skip);
        return;
    }
    const ZTFaxModelPtr fax = object.value<ZTFaxModelPtr>();
    if (!fax)
        return;
    // The contact texts come from the server and the address book; the
    // notification back-end escapes them for the desktop's markup.
    const QString contacts = fax->getTargetContactsTitle();
    // The fax's id travels with the notice so noticeTarget can find it again when the notice is
    // clicked.
    QVariantMap info{{QStringLiteral("id"), fax->DBID()}};
    if (fax->type() == ZTFaxModel::TypeInbox) {
        if (shownInMain(ZTFaxManager::ListInbox))
            return;
        info.insert(QStringLiteral("type"), QStringLiteral("new_fax"));
        ZTNotificationCenter::notifyWithTitle(ZTLocalizedString(QStringLiteral("text_you_have_a_new_fax")),
                                              ZTLocalizedStringWithArguments(QStringLiteral("text_from_number"),
                                                                             {contacts}),
                                              info, view, skip);
        return;
    }
    // Only outbox faxes with status 1 or 2 get a notice, 2 being treated as success below.
    if (fax->type() != ZTFaxModel::TypeOutbox || (fax->status() != 1 && fax->status() != 2))
        return;
    if (shownInMain(ZTFaxManager::ListOutbox))
        return;
    // The title and the notice type both follow this flag.
    const bool success = fax->status() == 2;
    info.insert(QStringLiteral("type"),
                success ? QStringLiteral("send_fax_successfully") : QStringLiteral("send_fax_failed"));
    ZTNotificationCenter::notifyWithTitle(
        ZTLocalizedString(success ? QStringLiteral("text_success") : QStringLiteral("text_failed")), contacts, info,
        view, skip);
}
