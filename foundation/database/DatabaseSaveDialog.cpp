#include "foundation/database/DatabaseSaveDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

TDatabaseSaveDialog::THook& Hook() {
    static TDatabaseSaveDialog::THook hook;
    return hook;
}

} // namespace

void TDatabaseSaveDialog::SetHook(THook hook) {
    Hook() = std::move(hook);
}

QStringList TDatabaseSaveDialog::FilterNames() const {
    QStringList parts = Filter.split(u'|');
    QStringList names;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        names.append(parts[i]);
    return names;
}

QString TDatabaseSaveDialog::FilterExtension(int index) const {
    QStringList parts = Filter.split(u'|');
    qsizetype at = 2 * (index - 1) + 1;
    if (index < 1 || at >= parts.size())
        return DefaultExt;
    QString pattern = parts[at].section(u';', 0, 0).trimmed();
    return pattern.startsWith(QLatin1String("*.")) && pattern.lastIndexOf(u'*') == 0 ? pattern.mid(2)
                                                                                     : DefaultExt;
}

bool TDatabaseSaveDialog::Execute(QWidget* parent) {
    if (Hook())
        return Hook()(*this);
    QFileDialog dialog(parent, Title, InitialDir);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList names = FilterNames();
    dialog.setNameFilters(names);
    if (FilterIndex >= 1 && FilterIndex <= names.size())
        dialog.selectNameFilter(names[FilterIndex - 1]);
    dialog.setDefaultSuffix(FilterExtension(FilterIndex));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [this, &dialog, names](const QString& name) {
                         dialog.setDefaultSuffix(FilterExtension(int(names.indexOf(name)) + 1));
                     });
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    QString chosen = dialog.selectedFiles().first();
    // Only a folder that exists may hold the new table.
    if (!QFileInfo(chosen).absoluteDir().exists())
        return false;
    FileName = chosen;
    FilterIndex = int(names.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}
