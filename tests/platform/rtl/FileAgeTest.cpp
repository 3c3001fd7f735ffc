/*
 * Checks two things: packing a local date and time into a two-word form, and reading a file's
 * modification time in that form. The first test walks a table of moments with their packed
 * values, including years the form cannot hold, and expects -1 for an invalid moment. The second
 * test sets a file's time through QFile and compares FileAge with the packed value of the same
 * moment. It also expects -1 for a missing file and for a folder.
 */
#include "platform/rtl/FileAge.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

#include <QDateTime>
#include <QFile>

TEST(FileAgeTest, PacksLocalDateAndTimeIntoTwoWords) {
    struct Case {
        QDateTime moment;
        uint32_t packed;
    };
    // The high word is (year - 1980) << 9 | month << 5 | day, and the low word is hour << 11 |
    // minute << 5 | second / 2. For 1980-01-01 00:00 that gives 0 | 1 << 5 | 1 = 0x0021 over a
    // zero time, so 0x00210000. 2107 is year 127, the largest the seven year bits hold. 31 seconds
    // halves to 15, so the odd second is lost.
    const std::vector<Case> cases = {
        // 1980-01-01 00:00:00: year 0, month 1, day 1.
        {QDateTime(QDate(1980, 1, 1), QTime(0, 0)), 0x00210000},
        // 2024-06-15 13:45:31: seconds count in two-second steps.
        {QDateTime(QDate(2024, 6, 15), QTime(13, 45, 31)),
         (44u << 9 | 6u << 5 | 15u) << 16 | (13u << 11 | 45u << 5 | 15u)},
        {QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58)),
         (127u << 9 | 12u << 5 | 31u) << 16 | (23u << 11 | 59u << 5 | 29u)},
        // Outside the years of the form: the nearest date it holds.
        {QDateTime(QDate(1970, 5, 5), QTime(10, 0)), 0x00210000},
        {QDateTime(QDate(2200, 1, 1), QTime(0, 0)),
         (127u << 9 | 12u << 5 | 31u) << 16 | (23u << 11 | 59u << 5 | 29u)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment.toString(Qt::ISODate).toStdString());
        // The result is compared as unsigned because the invalid case returns -1, so the type is
        // signed. A year of 127 sets the top bit (127 << 25 is 0xFE000000), which as a signed
        // value would be negative.
        EXPECT_EQ(uint32_t(DateTimeToFileDate(c.moment)), c.packed);
    }
    EXPECT_EQ(DateTimeToFileDate(QDateTime()), -1);
}

TEST(FileAgeTest, GivesTheModificationDateOfAFile) {
    TempDir dir;
    const QString path = dir.WriteFile(QStringLiteral("a.txt"), "x");
    // An even second is chosen so that the halving in the packed form loses nothing and the two
    // sides can match exactly.
    const QDateTime moment(QDate(2021, 3, 4), QTime(5, 6, 8));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(moment, QFileDevice::FileModificationTime));
    }
    // The expectation is packed by DateTimeToFileDate itself, so this checks that the file's time
    // is read back and not the packing arithmetic.
    EXPECT_EQ(FileAge(path), DateTimeToFileDate(moment));
    EXPECT_EQ(FileAge(dir.File(QStringLiteral("missing.txt"))), -1);
    EXPECT_EQ(FileAge(dir.Path()), -1);
}
