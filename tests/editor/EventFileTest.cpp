/*
 * Tests reading and writing the events file through LoadEventFile and SaveEventFile in a temporary
 * folder. The fixture's ValidFile writes a two-event calendar and returns its bytes, which tests
 * then cut short, alter or keep as the earlier file. A damaged file is renamed to
 * Event.dat.damaged, and then to .damaged.2 or .damaged.3 while earlier kept copies still exist.
 * The calendar is then reported, started empty and marked modified. Saving skips an unmodified
 * calendar, and a failed write leaves the previous file as the only entry in the folder.
 */
#include "editor/events/EventFile.h"

#include "editor/events/EventTable.h"
#include "foundation/storage/ByteTable.h"
#include "foundation/storage/ObjectFile.h"
#include "tests/editor/EventTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/DamageRounds.h"
#include "tests/support/DiskFull.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>

#include <QFile>

namespace brevanto {

// The events file at start-up and at exit: a missing file gives an empty
// calendar, a damaged one is reported, kept aside and replaced by an empty
// calendar, and writing replaces the file only with a complete new one.

namespace {

class EventFile : public testing::Test {
protected:
    // All files live in the fixture's temporary folder, which every test starts with empty.
    QString Path() const { return FDir.File("Event.dat"); }
    // The calendar is written through the object file writer, and its bytes are returned so tests
    // can cut, alter or compare them.
    QByteArray ValidFile() const {
        const auto table =
            MakeEventTable({{"Birthday", 14, Day(2005, 3, 10)}, {"Party", 3, Day(2005, 1, 2)}});
        SaveObjectFile(Path(), table.get());
        return FDir.ReadFile("Event.dat");
    }

    TempDir FDir;
};

TEST_F(EventFile, MissingFileGivesEmptyCalendarToWrite) {
    TMessageCapture messages;
    const auto table = LoadEventFile(Path());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Count(), 0);
    // A missing file is not reported but gives an empty calendar marked modified.
    EXPECT_TRUE(table->Modified()) << "a new calendar is written at exit";
    EXPECT_TRUE(messages.Messages.isEmpty());
}

TEST_F(EventFile, WrittenFileReadsBack) {
    ValidFile();
    TMessageCapture messages;
    const auto table = LoadEventFile(Path());
    // The expected order is Party then Birthday, not the order in which MakeEventTable was given
    // them.
    EXPECT_EQ(Descriptions(*table), QStringList({"Party", "Birthday"}));
    EXPECT_FALSE(table->Modified());
    EXPECT_TRUE(messages.Messages.isEmpty());
}

TEST_F(EventFile, DamagedFileIsReportedKeptAsideAndReplacedByEmptyCalendar) {
    // The first 30 bytes of a valid file.
    const QByteArray damaged = ValidFile().left(30);
    // The same damaged bytes are written three times. Each load must rename them aside under the
    // next free name while the earlier kept copies stay.
    for (const char* kept : {"Event.dat.damaged", "Event.dat.damaged.2", "Event.dat.damaged.3"}) {
        SCOPED_TRACE(kept);
        FDir.WriteFile("Event.dat", damaged);
        TMessageCapture messages;
        const auto table = LoadEventFile(Path());
        ASSERT_TRUE(table);
        EXPECT_EQ(table->Count(), 0);
        EXPECT_TRUE(table->Modified());
        EXPECT_EQ(messages.Messages, QStringList({"Error reading event file."}));
        EXPECT_EQ(messages.Captions, QStringList({"Error"}));
        EXPECT_FALSE(QFile::exists(Path()));
        EXPECT_EQ(FDir.ReadFile(kept), damaged);
    }
    // The calendar started afresh is written at exit beside the kept files.
    const auto table = MakeEventTable({{"New", 14, Day(2006, 1, 1)}});
    EXPECT_TRUE(SaveEventFile(Path(), *table));
    EXPECT_EQ(FDir.ReadFile("Event.dat.damaged"), damaged);
    // Four entries: the three kept copies and the new Event.dat.
    EXPECT_EQ(FolderEntries(FDir.Path()).size(), 4);
}

// Files that read as object files but hold no calendar.
TEST_F(EventFile, OtherRootOrImpossibleDateCountsAsDamaged) {
    TByteTable bytes;
    // An object file whose root is a byte table, not a calendar.
    SaveObjectFile(Path(), &bytes);
    {
        TMessageCapture messages;
        EXPECT_EQ(LoadEventFile(Path())->Count(), 0);
        EXPECT_EQ(messages.Messages.size(), 1);
        EXPECT_TRUE(QFile::exists(FDir.File("Event.dat.damaged")));
    }
    // The bytes of the stored date are found as a host-order double and overwritten with an
    // out-of-range value. The file still parses as an object file but holds a date no calendar
    // accepts.
    QByteArray file = ValidFile();
    const double date = Day(2005, 3, 10);
    const qsizetype at = file.indexOf(QByteArray(reinterpret_cast<const char*>(&date), sizeof date));
    ASSERT_GE(at, 0);
    const double impossible = 1e300;
    file.replace(at, sizeof impossible,
                 QByteArray(reinterpret_cast<const char*>(&impossible), sizeof impossible));
    FDir.WriteFile("Event.dat", file);
    TMessageCapture messages;
    EXPECT_EQ(LoadEventFile(Path())->Count(), 0);
    EXPECT_EQ(messages.Messages, QStringList({"Error reading event file."}));
    // The name ends in .2 because the copy kept in the block above still exists.
    EXPECT_TRUE(QFile::exists(FDir.File("Event.dat.damaged.2")));
}

TEST_F(EventFile, EveryTruncationIsReportedAndStartsEmpty) {
    const QByteArray valid = ValidFile();
    // The kept copy is removed after each length, so every round is kept as Event.dat.damaged
    // again.
    for (qsizetype length : TruncationLengths(valid.size())) {
        FDir.WriteFile("Event.dat", valid.left(length));
        TMessageCapture messages;
        const auto table = LoadEventFile(Path());
        ASSERT_TRUE(table) << length;
        EXPECT_EQ(table->Count(), 0) << length;
        EXPECT_EQ(messages.Messages.size(), 1) << length;
        QFile::remove(FDir.File("Event.dat.damaged"));
    }
}

// A changed file either still reads as a calendar of sound events or is
// reported and kept aside, never anything in between.
TEST_F(EventFile, RandomByteChangesReadWholeOrAsDamaged) {
    const QByteArray valid = ValidFile();
    // When a round is not reported, every event date must format and DueReminders must not throw.
    // When it is reported, the calendar must be empty and the kept copy exists and is removed for
    // the next round.
    std::mt19937 random(DamageSeed());
    for (int round = 0; round < RandomDamageRounds(300); ++round) {
        FDir.WriteFile("Event.dat", WithRandomByteChanges(valid, random));
        TMessageCapture messages;
        const auto table = LoadEventFile(Path());
        ASSERT_TRUE(table);
        if (messages.Messages.isEmpty()) {
            for (int32_t i = 0; i < table->Count(); ++i)
                EXPECT_FALSE(FormatEventDate(table->GetItem(i)->Date()).isEmpty()) << round;
            EXPECT_NO_THROW(DueReminders(*table, Day(2005, 1, 1))) << round;
        } else {
            EXPECT_EQ(table->Count(), 0) << round;
            EXPECT_TRUE(QFile::remove(FDir.File("Event.dat.damaged"))) << round;
        }
    }
}

TEST_F(EventFile, UnchangedCalendarIsNotWritten) {
    auto table = MakeEventTable({{"Birthday", 14, Day(2005, 3, 10)}});
    // Marked unmodified, the calendar is not written. Saving still succeeds and no file appears.
    table->SetModified(false);
    EXPECT_TRUE(SaveEventFile(Path(), *table));
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(EventFile, ChangedCalendarIsWrittenAndMarkedSaved) {
    auto table = MakeEventTable({{"Birthday", 14, Day(2005, 3, 10)}});
    TMessageCapture messages;
    EXPECT_TRUE(SaveEventFile(Path(), *table));
    EXPECT_FALSE(table->Modified());
    EXPECT_TRUE(messages.Messages.isEmpty());
    EXPECT_EQ(Descriptions(*LoadEventFile(Path())), QStringList({"Birthday"}));
}

TEST_F(EventFile, FailedWriteKeepsThePreviousFile) {
    const QByteArray previous = ValidFile();
    auto table = MakeEventTable({});
    // 300 events with 40-character descriptions make the file larger than the 4096-byte limit
    // below.
    for (int i = 0; i < 300; ++i)
        AddEvent(*table, QString(40, QLatin1Char('e')), 14, Day(2005, 1, 1) + i);
    TMessageCapture messages;
    bool saved = true;
    {
        // The size limit ends with this scope, before the file and folder are checked.
        FileSizeLimit limit(4096);
        saved = SaveEventFile(Path(), *table);
    }
    EXPECT_FALSE(saved);
    // Which file and why.
    EXPECT_EQ(messages.Messages,
              QStringList({"Error writing event file.\nCannot write file " + Path() + ": File too large."}));
    EXPECT_TRUE(table->Modified()) << "still to be written";
    EXPECT_EQ(FDir.ReadFile("Event.dat"), previous);
    // Nothing else stays in the folder beside the previous file.
    EXPECT_EQ(FolderEntries(FDir.Path()), QStringList({"Event.dat"}));
}

// A damaged file that cannot be renamed aside stays, and the empty calendar
// replaces it only once the user has added events.
TEST_F(EventFile, DamagedFileThatCannotBeRenamedIsNotOverwrittenUnasked) {
    FDir.WriteFile("Event.dat", "damaged");
    // The folder is left readable but not writable, so the damaged file cannot be renamed aside.
    QFile::setPermissions(FDir.Path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                           QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    RunUnprivileged(FDir.Path(), [this] {
        TMessageCapture messages;
        auto table = LoadEventFile(Path());
        EXPECT_EQ(messages.Messages, QStringList({"Error reading event file."}));
        // The calendar that could not replace the file is left unmodified, so saving writes
        // nothing, returns true and leaves the damaged bytes in place.
        EXPECT_FALSE(table->Modified());
        EXPECT_TRUE(SaveEventFile(Path(), *table));
        EXPECT_EQ(FDir.ReadFile("Event.dat"), "damaged");
    });
}

} // namespace

} // namespace brevanto
