#include "Device/ZTDeviceSendQueueVC.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/Window/ZTWindowController.h"
#include "Device/ZTDeviceBoxView.h"
#include "Device/ZTDeviceButtonFit.h"
#include "Device/ZTDeviceFaxTableModel.h"
#include "Device/ZTDeviceFormStyle.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/ZTFaxViewerWinCtrl.h"
#include "Network/Fax/ZTDeviceFaxQueueSession.h"
#include "Network/Fax/ZTFaxStateChanges.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QList<ZTDeviceFaxTableModel::Column> queueColumns()
{
    return {
        {QStringLiteral("deviceHexID"), QStringLiteral("text_server"), 50, [](const ZTFaxModel &f) { return f.deviceHexID(); }, true},
        {QStringLiteral("taskID"), QStringLiteral("text_task_id"), 50, [](const ZTFaxModel &f) { return QString::number(f.taskID()); }, true},
        {QStringLiteral("fileID"), QStringLiteral("text_file_id"), 50, [](const ZTFaxModel &f) { return f.fileID(); }, true},
        {QStringLiteral("priority"), QStringLiteral("text_priority"), 50, [](const ZTFaxModel &f) { return f.getPriorityString(); }},
        {QStringLiteral("phoneNumber"), QStringLiteral("text_fax_number"), 50, [](const ZTFaxModel &f) { return f.phoneNumber(); }},
        {QStringLiteral("receiver"), QStringLiteral("text_recipients"), 50, [](const ZTFaxModel &f) { return f.receiver(); }},
        {QStringLiteral("sender"), QStringLiteral("text_sender"), 50, [](const ZTFaxModel &f) { return f.sender(); }},
        {QStringLiteral("alreadyDial"), QStringLiteral("text_dial_attempt"), 50, [](const ZTFaxModel &f) { return f.getDialAttemptString(); }},
        {QStringLiteral("dateTime"), QStringLiteral("text_send_time"), 150, [](const ZTFaxModel &f) { return f.getDateTimeString(); }},
        {QStringLiteral("remarks"), QStringLiteral("text_text_remarks"), 50, [](const ZTFaxModel &f) { return f.remarks(); }},
    };
}

ZTDeviceSendQueueVC::FaxOpener &deviceSendQueueFaxOpener()
{
    static ZTDeviceSendQueueVC::FaxOpener opener;
    return opener;
}

} // namespace

ZTDeviceSendQueueVC::ZTDeviceSendQueueVC(QWidget *parent)
    : ZTDeviceBaseViewController(parent)
{
}

void ZTDeviceSendQueueVC::setFaxOpener(FaxOpener opener)
{
    deviceSendQueueFaxOpener() = std::move(opener);
}

const QList<ZTFaxModelPtr> &ZTDeviceSendQueueVC::faxList() const
{
    return m_model->faxes();
}

void ZTDeviceSendQueueVC::setUpUI()
{
    m_form = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(20, 20, 20, 15);
    pageLayout->addWidget(m_form);

    auto *formLayout = new QVBoxLayout(m_form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(8);
    m_titleLabel = new QLabel(m_form);
    QFont titleFont = m_titleLabel->font();
    titleFont.setPointSizeF(13);
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setFixedHeight(ZTDeviceBoxView::kTitleHeight);
    formLayout->addWidget(m_titleLabel);
    m_model = new ZTDeviceFaxTableModel(queueColumns(), this);
    m_tableView = ZTDeviceFaxTableModel::makeTableView(m_model, m_form);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_tableView, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            viewContentWithRow(index.row());
    });
    formLayout->addWidget(m_tableView, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_viewButton = ZTDeviceFormStyle::makeButton(m_form);
    m_pauseSendButton = ZTDeviceFormStyle::makeButton(m_form);
    m_refreshButton = ZTDeviceFormStyle::makeButton(m_form);
    connect(m_viewButton, &QAbstractButton::clicked, this, [this] { viewContent(); });
    connect(m_pauseSendButton, &QAbstractButton::clicked, this, [this] { pauseSend(); });
    connect(m_refreshButton, &QAbstractButton::clicked, this, [this] { refresh(); });
    buttons->addWidget(m_viewButton);
    buttons->addWidget(m_pauseSendButton);
    buttons->addStretch(1);
    formLayout->addLayout(buttons);
    // Refresh on a row of its own: three long titles do not fit one row.
    auto *refreshRow = new QHBoxLayout;
    refreshRow->addStretch(1);
    refreshRow->addWidget(m_refreshButton);
    formLayout->addLayout(refreshRow);
    // A reset of the rows drops the selection without a selection signal.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { updateRowButtons(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { updateRowButtons(); });
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateRowButtons(); });
    updateRowButtons();

    ZTDeviceBaseViewController::setUpUI();
}

void ZTDeviceSendQueueVC::setUpLocalizableStrings()
{
    ZTDeviceBaseViewController::setUpLocalizableStrings();
    m_model->reloadTitles();
    m_titleLabel->setText(ZTLocalizedString(QStringLiteral("text_fax_sending_queue")));
    m_viewButton->setText(ZTLocalizedString(QStringLiteral("action_view_content")));
    m_pauseSendButton->setText(ZTLocalizedString(QStringLiteral("action_stop_sending")));
    m_refreshButton->setText(ZTLocalizedString(QStringLiteral("action_refresh")));
    for (QAbstractButton *button : {m_viewButton, m_pauseSendButton, m_refreshButton})
        ZTDeviceFitButton(button);
}

void ZTDeviceSendQueueVC::setUpAppearanceLightMode()
{
    ZTDeviceBaseViewController::setUpAppearanceLightMode();
    ZTDeviceFaxTableModel::styleTableView(m_tableView, true);
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    m_titleLabel->setPalette(palette);
}

void ZTDeviceSendQueueVC::setUpAppearanceDarkMode()
{
    ZTDeviceBaseViewController::setUpAppearanceDarkMode();
    ZTDeviceFaxTableModel::styleTableView(m_tableView, false);
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    m_titleLabel->setPalette(palette);
}

void ZTDeviceSendQueueVC::setDevice(const ZTDeviceModelPtr &device)
{
    const bool another = device != this->device();
    ZTDeviceBaseViewController::setDevice(device);
    // Another server's queue is never shown under this one's name.
    if (another)
        m_model->setFaxes({});
    refresh();
}

void ZTDeviceSendQueueVC::timeout()
{
    // One poll at a time: a slow server is not asked again every second.
    if (!device() || !device()->isConnected() || !isViewDidAppear() || m_stop || !isPermitted() || m_isPolling)
        return;
    reloadData(false);
}

void ZTDeviceSendQueueVC::reloadData(bool explicitly)
{
    if (!device() || !checkPermission())
        return;
    if (explicitly)
        startWait();
    else
        m_isPolling = true;
    auto alive = replyGuard();
    QPointer<ZTDeviceSendQueueVC> self(this);
    ZTDeviceFaxQueueSession::queryWithDevice(
        device(),
        [self, alive, explicitly](const QList<ZTFaxModelPtr> &faxes) {
            if (self && !explicitly)
                self->m_isPolling = false;
            if (!alive())
                return;
            if (explicitly)
                self->stopWait();
            const ZTFaxModelPtr selected = self->m_model->faxAtRow(self->selectedRow());
            self->m_model->setFaxes(faxes);
            // The same task stays selected across a refresh.
            if (selected) {
                for (int row = 0; row < faxes.size(); ++row) {
                    if (faxes.at(row)->taskID() == selected->taskID())
                        self->m_tableView->selectRow(row);
                }
            }
        },
        [self, alive, explicitly](int, const QString &message) {
            if (self && !explicitly)
                self->m_isPolling = false;
            if (!alive() || !explicitly)
                return;
            self->stopWait();
            self->m_stop = true;
            self->showError(message, [self] {
                if (!self)
                    return;
                self->m_stop = false;
                self->reloadData(true);
            });
        });
}

int ZTDeviceSendQueueVC::selectedRow() const
{
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ZTDeviceSendQueueVC::updateRowButtons()
{
    const bool chosen = selectedRow() >= 0;
    m_viewButton->setEnabled(chosen);
    m_pauseSendButton->setEnabled(chosen);
}

void ZTDeviceSendQueueVC::pauseSend()
{
    const ZTFaxModelPtr fax = m_model->faxAtRow(selectedRow());
    if (!fax || !isPermitted())
        return;
    QPointer<ZTDeviceSendQueueVC> self(this);
    ZTFaxStateChanges::pauseSend(fax, [self](bool success, const QString &message) {
        // The page may have been left behind: the outcome names its server.
        if (self && !success)
            ZTAskAlert::presentToWindowWithTitle(
                self->window(), self->outcomeText(QStringLiteral("tips_sending_not_stopped_on"), message));
    });
}

void ZTDeviceSendQueueVC::viewContent()
{
    viewContentWithRow(selectedRow());
}

void ZTDeviceSendQueueVC::viewContentWithRow(int row)
{
    const ZTFaxModelPtr fax = m_model->faxAtRow(row);
    if (!fax)
        return;
    if (deviceSendQueueFaxOpener()) {
        deviceSendQueueFaxOpener()(this, fax);
        return;
    }
    ZTFaxViewerWinCtrl *viewer = ZTWindowController::openWindowBeside<ZTFaxViewerWinCtrl>(this);
    viewer->viewFax(fax, 0, 1);
}
