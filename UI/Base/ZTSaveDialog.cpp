#include "Base/ZTSaveDialog.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/ZTSavePanel.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QFileInfo>
#include <QPointer>

ZTSaveDialog::ZTSaveDialog(QWidget *parent, const QStringList &allowedTypes)
    : QFileDialog(parent), m_allowedTypes(allowedTypes)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The overwrite question is ours, about the final name.
    setOption(QFileDialog::DontConfirmOverwrite, true);
}

QString ZTSaveDialog::finalPath() const
{
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : ZTSavePanel::pathWithAllowedType(files.first(), m_allowedTypes);
}

void ZTSaveDialog::accept()
{
    if (m_asking)
        return;
    const QStringList files = selectedFiles();
    if (files.isEmpty() || QFileInfo(files.first()).isDir()) {
        QFileDialog::accept(); // nothing typed, or a folder to go into
        return;
    }
    const QString path = finalPath();
    if (path != files.first())
        selectFile(path);
    const QFileInfo info(path);
    if (!info.exists()) {
        QFileDialog::accept();
        return;
    }
    if (info.isDir())
        return; // a folder has the final name: nothing can be written there
    m_asking = true;
    QPointer<ZTSaveDialog> self(this);
    ZTAskAlert::presentSheet(
        this, {}, ZTLocalizedStringWithArguments(QStringLiteral("ask_replace_existing_file"), {info.fileName()}),
        QStringLiteral("action_cancel"), QStringLiteral("action_replace"), true, true, [self, path](bool replace) {
            if (!self)
                return;
            self->m_asking = false;
            // The name may have been edited while the question was open.
            if (replace && self->finalPath() == path)
                self->QFileDialog::accept();
        });
}
