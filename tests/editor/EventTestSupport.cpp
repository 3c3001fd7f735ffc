/*
 * Builds test calendars. MakeEventTable registers the storage and event classes before creating
 * the table, then adds each spec in order through AddEvent.
 */
#include "tests/editor/EventTestSupport.h"

#include "foundation/storage/StorageClasses.h"

namespace brevanto {

TDateTime Day(int year, int month, int day) {
    return EncodeDate(year, month, day);
}

std::unique_ptr<TEventTable> MakeEventTable(std::initializer_list<TEventSpec> events) {
    RegisterStorageClasses();
    RegisterEventClasses();
    auto table = std::make_unique<TEventTable>();
    // NoticeDays is narrowed to uint8_t, so only 0 to 255 keep their value.
    for (const TEventSpec& event : events)
        AddEvent(*table, QString::fromUtf8(event.Description), uint8_t(event.NoticeDays), event.Date);
    return table;
}

QStringList Descriptions(const TEventTable& table) {
    QStringList descriptions;
    for (int32_t i = 0; i < table.Count(); ++i)
        descriptions.append(table.GetItem(i)->Description());
    return descriptions;
}

} // namespace brevanto
