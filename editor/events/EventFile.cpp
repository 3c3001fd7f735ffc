#include "editor/events/EventFile.h"

#include "editor/common/DamagedFile.h"
#include "editor/events/EventTable.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/winutil/Application.h"
#include "foundation/winutil/MessageBoxes.h"

#include <exception>

#include <QFileInfo>

namespace brevanto {

std::unique_ptr<TEventTable> LoadEventFile(const QString& fileName) {
    // Unregistered classes would make every sound file read as damaged.
    RegisterEventClasses();
    if (!QFileInfo::exists(fileName))
        return std::make_unique<TEventTable>();
    try {
        // A file whose root is null holds no calendar either.
        if (std::unique_ptr<TEventTable> table = LoadObjectFileAs<TEventTable>(fileName))
            return table;
    } catch (const std::exception&) {
        // Whatever the damage, the user hears the same below.
    }
    ErrorBox(QString::fromUtf8(SErrorReadingEventFile));
    auto table = std::make_unique<TEventTable>();
    table->SetModified(KeepDamagedFile(fileName));
    return table;
}

bool SaveEventFile(const QString& fileName, TEventTable& table) {
    if (!table.Modified())
        return true;
    try {
        SaveObjectFile(fileName, &table);
    } catch (const std::exception& e) {
        ErrorBox(MessageWithReason(QString::fromUtf8(SErrorWritingEventFile), e));
        return false;
    }
    table.SetModified(false);
    return true;
}

} // namespace brevanto
