/*
 * Open, save and folder dialogs over Qt's non-native QFileDialog, set up from the public fields.
 * Each subclass's Execute calls the program-wide test hook when one is set, else Run or
 * RunForFolder. Filter splits at "|" into description and pattern pairs, which become Qt name
 * filters with case-blind patterns; the filter index, from 1, picks the default extension. An
 * accepted dialog writes FileName, FilterIndex and the remembered last folder that StartFolder
 * offers next time.
 */
#include "platform/filedialog/FileDialog.h"

#include "platform/rtl/UserFolders.h"

#include <utility>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

TFileDialog::THook& FileDialogHook() {
    // A function-local static, created on first use and shared by every dialog.
    static TFileDialog::THook hook;
    return hook;
}

// The folder a dialog without an initial folder starts in: where the last one
// ended, as long as the program runs.
QString& LastFileDialogFolder() {
    static QString folder;
    return folder;
}

} // namespace

void TFileDialog::SetHook(THook hook) {
    FileDialogHook() = std::move(hook);
}

const TFileDialog::THook& TFileDialog::Hook() {
    return FileDialogHook();
}

// "a1?" gives "[aA]1?": characters without case, wildcards included, stay as they are.
QString CaseBlindPattern(const QString& pattern) {
    QString result;
    for (QChar ch : pattern) {
        const QChar lower = ch.toLower();
        const QChar upper = ch.toUpper();
        if (lower != upper)
            result += QStringLiteral("[%1%2]").arg(lower, upper);
        else
            result += ch;
    }
    return result;
}

QString TFileDialog::StartFolder() const {
    for (const QString& folder : {InitialDir, LastFileDialogFolder()}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return UserDocumentsFolder();
}

QStringList TFileDialog::FilterNames() const {
    const QStringList parts = Filter.split(u'|');
    QStringList names;
    // Stepping in pairs drops a trailing description without patterns: "A|*.a|B" names only "A".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        names.append(parts[i]);
    return names;
}

// The description stays as the filter gives it; the patterns Qt matches follow
// in the last parentheses, which the dialog does not show.
QStringList TFileDialog::QtNameFilters() const {
    const QStringList parts = Filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts))
            patterns.append(CaseBlindPattern(pattern.trimmed()));
        // "Data|*.db; *.bak" gives "Data (*.[dD][bB] *.[bB][aA][kK])".
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(u' ')));
    }
    return filters;
}

QString TFileDialog::FilterExtension(int index) const {
    const QStringList parts = Filter.split(u'|');
    // Index 2 gives at 3, the patterns of the second pair; index 0 or a missing pair falls back to
    // DefaultExt.
    const qsizetype at = 2 * (index - 1) + 1;
    if (index < 1 || at >= parts.size())
        return DefaultExt;
    const QString pattern = parts[at].section(u';', 0, 0).trimmed();
    // Only the first pattern counts: "*.tar.gz" gives "tar.gz", while "*.*" has a second "*" and
    // gives DefaultExt.
    return pattern.startsWith(QLatin1String("*.")) && pattern.lastIndexOf(u'*') == 0 ? pattern.mid(2)
                                                                                     : DefaultExt;
}

QString TFileDialog::WithDefaultExt(const QString& fileName) const {
    const QString extension = FilterExtension(FilterIndex);
    // QFileInfo's suffix follows the last dot, so "my.report" stays as it is and "report" becomes
    // "report.db".
    if (extension.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + u'.' + extension;
}

bool TFileDialog::Run(QWidget* parent, bool save) {
    // Without widgets (a program without a QApplication) no dialog can show.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    QFileDialog dialog(parent, Title, StartFolder());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // Hides the parenthesised patterns, so only the descriptions show.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtNameFilters();
    dialog.setNameFilters(filters);
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[FilterIndex - 1]);
    dialog.setDefaultSuffix(FilterExtension(FilterIndex));
    // The extension a new name gets follows the filter the user picks.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [this, &dialog, filters](const QString& name) {
        dialog.setDefaultSuffix(FilterExtension(int(filters.indexOf(name)) + 1));
    });
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    // A cancelled dialog leaves FileName and FilterIndex untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // Must come before the next line, since WithDefaultExt reads FilterIndex.
    FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    FileName = WithDefaultExt(dialog.selectedFiles().first());
    LastFileDialogFolder() = QFileInfo(FileName).absolutePath();
    return true;
}

bool TFileDialog::RunForFolder(QWidget* parent) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    QFileDialog dialog(parent, Title, StartFolder());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setFileMode(QFileDialog::Directory);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().first();
    // The chosen folder itself, not its parent, is where the next dialog starts.
    LastFileDialogFolder() = FileName;
    return true;
}

bool TOpenDialog::Execute(QWidget* parent) {
    // A set hook replaces the window entirely, and its answer is returned as the user's.
    if (Hook())
        return Hook()(*this);
    return Run(parent, false);
}

bool TSaveDialog::Execute(QWidget* parent) {
    if (Hook())
        return Hook()(*this);
    return Run(parent, true);
}

bool TFolderDialog::Execute(QWidget* parent) {
    if (Hook())
        return Hook()(*this);
    return RunForFolder(parent);
}
