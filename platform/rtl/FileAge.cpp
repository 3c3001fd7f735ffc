/*
 * Packs a local date and time into the platform's file date, clamped to the years the form holds,
 * and gives a file's modification date in that form.
 */
#include "platform/rtl/FileAge.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

constexpr int FirstFileDateYear = 1980;
constexpr int LastFileDateYear = 2107;

} // namespace

int32_t DateTimeToFileDate(const QDateTime& localTime) {
    if (!localTime.isValid())
        return -1;
    // A moment given in another time zone is read on the local clock.
    QDateTime moment = localTime.toLocalTime();
    const QDate date = moment.date();
    // Before 1980 becomes 1 Jan 1980 0:00; after 2107 becomes 31 Dec 2107 23:59:58, the last
    // two-second step.
    if (date.year() < FirstFileDateYear)
        moment = QDateTime(QDate(FirstFileDateYear, 1, 1), QTime(0, 0));
    else if (date.year() > LastFileDateYear)
        moment = QDateTime(QDate(LastFileDateYear, 12, 31), QTime(23, 59, 58));
    const QDate d = moment.date();
    const QTime t = moment.time();
    // For 15 Mar 2024 14:37:59 the date is 44<<9 | 3<<5 | 15 = 22639 and the time is 14<<11 |
    // 37<<5 | 29 = 29885; odd seconds round down.
    const uint32_t packedDate =
        uint32_t(d.year() - FirstFileDateYear) << 9 | uint32_t(d.month()) << 5 | uint32_t(d.day());
    const uint32_t packedTime =
        uint32_t(t.hour()) << 11 | uint32_t(t.minute()) << 5 | uint32_t(t.second() / 2);
    return int32_t(packedDate << 16 | packedTime);
}

int32_t FileAge(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.exists() || info.isDir())
        return -1;
    return DateTimeToFileDate(info.lastModified());
}
