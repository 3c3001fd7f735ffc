/*
 * Checks that required data files exist. AllFilesExist resolves each listed name against Directory
 * or the program folder and records the index of the first missing one. GetMissingFile turns that
 * index back into the listed name, and Check reports it in an error box and queues the
 * application's quit. TFileList exposes the names and resets the index when they are replaced.
 */
#include "foundation/dialogs/FileList.h"

#include "foundation/utilities/FileNameRoutines.h"
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Format.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// Whether the file exists, its name compared case-blind.
bool FileExistsAnyCase(const QString& path) {
    // An exact match avoids listing the folder; otherwise every file, hidden and system ones
    // included, is compared case-blind.
    if (QFileInfo::exists(path))
        return true;
    const QString name = ExtractFileName(path);
    const QStringList entries =
        QDir(ExtractFileDir(path))
            .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

TCustomFileList::TCustomFileList(QObject* owner) : TCustomDataStringList(owner) {}

bool TCustomFileList::AllFilesExist() {
    const QString folder = FDirectory.isEmpty() ? ProgramDir : FDirectory;
    const QStringList& names = StringList();
    for (int i = 0; i < names.size(); ++i) {
        // The search stops at the first missing name, so MissingIndex is the lowest missing index.
        if (!FileExistsAnyCase(ForcePath(names[i], folder))) {
            FMissingIndex = i;
            return false;
        }
    }
    // A search that finds every file leaves nothing reported missing.
    FMissingIndex = -1;
    return true;
}

QString TCustomFileList::GetMissingFile() const {
    // The bounds test covers a list changed since the last search.
    return FMissingIndex >= 0 && FMissingIndex < StringList().size() ? StringList()[FMissingIndex]
                                                                     : QString();
}

void TCustomFileList::Check() {
    // AnyMissing keeps the result of this call.
    FAnyMissing = !AllFilesExist();
    if (!FAnyMissing)
        return;
    ErrorBox(Format(SRequiredFileMissing, {GetMissingFile(), QGuiApplication::applicationDisplayName()}));
    RequestTerminate();
}

void TCustomFileList::RequestTerminate() {
    // Queued, so that it ends the event loop once that runs, not the caller.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void TFileList::SetFiles(const QStringList& files) {
    Files() = files;
    ClearMissingIndex();
}
