/*
 * Tests what a second table object may do to the People table while a first object holds it as a
 * reader, a writer or exclusively, both within this process and from a separate helper program.
 * Hold opens the first table in one of these ways and Act makes the second object try one action.
 * The table-driven test expects each refused action to fail with TableBusy and then to succeed
 * once the first table is released. The other tests check that a writer's lock lasts until Close,
 * that a reader keeps a snapshot until it edits, and that a batch is seen by other tables only
 * when it ends.
 */
#include "platform/db/Table.h"
#include "tests/platform/db/table/DataTableTestSupport.h"

#include <functional>

#include <QProcess>

namespace {

// Writer holds a writer lock, not just an open file: Hold gives it one Edit and Post.
enum class Holder { Reader, Writer, Exclusive };
// The int value of each action goes into the trace text, so a failing case shows 0 for Open up to
// 5 for Empty.
enum class Second { Open, OpenExclusive, Write, Create, Delete, Empty };

// Gives the SCOPED_TRACE text its holder name, so a failing row of the case table can be
// identified.
const char* NameOf(Holder holder) {
    switch (holder) {
    case Holder::Reader:
        return "reader";
    case Holder::Writer:
        return "writer";
    case Holder::Exclusive:
        return "exclusive";
    }
    return "";
}

// What a second table object does to a table the first one holds.
void Act(Second second, TTable& table) {
    switch (second) {
    case Second::Open:
        table.Open();
        break;
    case Second::OpenExclusive:
        // Sole use is requested before Open, so this must fail while any other object has the
        // table open.
        table.SetExclusive(true);
        table.Open();
        break;
    case Second::Write:
        table.Open();
        table.Edit();
        break;
    case Second::Create:
        // CreateTable needs a structure to write, so one 20-character Name field is defined first.
        table.FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 20);
        table.CreateTable();
        break;
    case Second::Delete:
        table.DeleteTable();
        break;
    case Second::Empty:
        table.EmptyTable();
        break;
    }
}

// Returns the table still open, so its lock lasts until the pointer is reset or the table is
// closed. For a writer, Edit then Post changes no field, but AWriterLockIsHeldUntilClose shows
// that the writer lock is still held afterwards.
std::unique_ptr<TTable> Hold(const QString& folder, Holder holder) {
    auto table = PeopleTable(folder);
    table->SetExclusive(holder == Holder::Exclusive);
    table->Open();
    if (holder == Holder::Writer) {
        table->Edit();
        table->Post();
    }
    return table;
}

// One row of the case table: how the first object holds the table, what the second tries, and
// whether it must succeed.
struct LockCase {
    Holder First;
    Second Then;
    bool Allowed;
};

TEST(TableLock, WhatASecondTableMayDoToATableHeld) {
    using H = Holder;
    using S = Second;
    // A reader lets others open, write and empty, but not open exclusively, create or delete. A
    // writer lets others only open. An exclusive holder refuses all six actions.
    const LockCase cases[] = {
        {H::Reader, S::Open, true},       {H::Reader, S::OpenExclusive, false},
        {H::Reader, S::Write, true},      {H::Reader, S::Create, false},
        {H::Reader, S::Delete, false},    {H::Reader, S::Empty, true},
        {H::Writer, S::Open, true},       {H::Writer, S::OpenExclusive, false},
        {H::Writer, S::Write, false},     {H::Writer, S::Create, false},
        {H::Writer, S::Delete, false},    {H::Writer, S::Empty, false},
        {H::Exclusive, S::Open, false},   {H::Exclusive, S::OpenExclusive, false},
        {H::Exclusive, S::Write, false},  {H::Exclusive, S::Create, false},
        {H::Exclusive, S::Delete, false}, {H::Exclusive, S::Empty, false},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.First)) + ", action " + std::to_string(int(c.Then)));
        // Each case gets a new folder with a one-record table, so a case that deletes, empties or
        // recreates the table cannot change the next one.
        TempDir dir;
        CreatePeople(dir.Path(), {{QStringLiteral("Ann"), 30}});
        auto first = Hold(dir.Path(), c.First);
        auto second = PeopleTable(dir.Path());
        if (c.Allowed) {
            EXPECT_NO_THROW(Act(c.Then, *second));
        } else {
            // A refusal must be the lock's TableBusy, not some other engine error.
            EXPECT_EQ(EngineErrorCode([&] { Act(c.Then, *second); }), TDBErrorCode::TableBusy);
            // Once the first lets go, the second may.
            first.reset();
            // A new object repeats the action, and it must now succeed, which shows that the first
            // table's lock caused the refusal.
            auto again = PeopleTable(dir.Path());
            EXPECT_NO_THROW(Act(c.Then, *again));
        }
    }
}

// While a writer holds the table, a second object can open it, but Append fails with TableBusy and
// leaves it browsing. The first object is only closed, not destroyed, so Close alone must release
// the lock for the later Append to post.
TEST(TableLock, AWriterLockIsHeldUntilClose) {
    TempDir dir;
    CreatePeople(dir.Path(), {{QStringLiteral("Ann"), 30}});
    auto first = Hold(dir.Path(), Holder::Writer);
    auto second = PeopleTable(dir.Path());
    second->Open();
    EXPECT_EQ(EngineErrorCode([&] { second->Append(); }), TDBErrorCode::TableBusy);
    EXPECT_EQ(second->State(), TDataSetState::dsBrowse);
    first->Close();
    second->Append();
    second->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Bob"));
    second->Post();
    EXPECT_EQ(Names(*second), QStringList({QStringLiteral("Ann"), QStringLiteral("Bob")}));
}

// A table of Ann and Bob open for reading, which another table then changes.
std::unique_ptr<TTable> ReaderOfAChangedTable(const QString& folder,
                                              const std::function<void(TTable&)>& change) {
    CreatePeople(folder, {{QStringLiteral("Ann"), 30}, {QStringLiteral("Bob"), 40}});
    auto reader = PeopleTable(folder);
    reader->Open();
    auto other = PeopleTable(folder);
    other->Open();
    // The change runs while the reader is already open, so the reader's view was taken before the
    // change.
    change(*other);
    return reader;
}

// The reader opened before Cyd was appended, so it still counts 2. Edit makes it read the file
// again (3 records) while its cursor stays on Ann. Its Age change then persists next to Cyd.
TEST(TableLock, AWriterReadsAgainWhatAnotherWriterChanged) {
    TempDir dir;
    auto reader = ReaderOfAChangedTable(dir.Path(), [](TTable& other) {
        other.Append();
        other.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Cyd"));
        other.Post();
    });
    reader->First();
    EXPECT_EQ(reader->RecordCount(), 2) << "a snapshot until it writes";
    reader->Edit();
    EXPECT_EQ(reader->RecordCount(), 3);
    EXPECT_EQ(reader->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Ann"));
    reader->FieldByName(QStringLiteral("Age"))->SetAsInteger(31);
    reader->Post();
    reader->Close();
    reader->Open();
    EXPECT_EQ(Names(*reader),
              QStringList({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cyd")}));
    reader->First();
    EXPECT_EQ(reader->FieldByName(QStringLiteral("Age"))->AsInteger(), 31);
}

// The other object deletes its current record, Ann. The reader's Edit of Ann fails with
// RecordNotFound and stays in browse, its view now shows only Bob, and an edit of Bob then posts.
TEST(TableLock, AnEditOfARecordAnotherWriterRemovedIsRefused) {
    TempDir dir;
    auto reader = ReaderOfAChangedTable(dir.Path(), [](TTable& other) { other.Delete(); });
    reader->First();
    const EDBEngineError error = EngineErrorOf([&] { reader->Edit(); });
    EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::RecordNotFound));
    EXPECT_EQ(error.EngineText(),
              QStringLiteral("Couldn't perform the edit because another user changed the record."));
    EXPECT_EQ(reader->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Names(*reader), QStringList({QStringLiteral("Bob")}));
    reader->First();
    reader->Edit();
    reader->Post();
}

// The names of the table's records as a table opened now reads them.
QStringList NamesNow(const QString& folder) {
    auto table = PeopleTable(folder);
    table->Open();
    return Names(*table);
}

// Bob and Cyd, appended inside a batch, are invisible to a newly opened table until EndBatch
// writes them.
TEST(TableLock, OtherTablesSeeABatchWhenItEnds) {
    TempDir dir;
    CreatePeople(dir.Path(), {{QStringLiteral("Ann"), 30}});
    auto reader = PeopleTable(dir.Path());
    reader->Open();
    auto writer = PeopleTable(dir.Path());
    writer->Open();
    writer->BeginBatch();
    AppendNamed(*writer, QStringLiteral("Bob"));
    AppendNamed(*writer, QStringLiteral("Cyd"));
    EXPECT_EQ(NamesNow(dir.Path()), QStringList({QStringLiteral("Ann")})) << "before the batch ends";
    writer->EndBatch();
    const QStringList all = {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cyd")};
    EXPECT_EQ(NamesNow(dir.Path()), all);
    // The writer has appended records, so its lock would refuse the reader's Edit unless it is
    // closed first.
    writer->Close();
    reader->First();
    reader->Edit();
    // Edit reads the file again, so the reader's 1-record snapshot becomes 3, and Cancel keeps
    // that newer view.
    EXPECT_EQ(reader->RecordCount(), 3) << "a writer reads again what the batch wrote";
    reader->Cancel();
    EXPECT_EQ(Names(*reader), all);
}

// A table held by another program.
class HelperProcess {
public:
    // Starts the helper with the folder, PEOPLE.TXT and the mode, then waits up to 30 seconds for
    // its first line. That line must be "ready", so the table is held in the other process before
    // the test goes on.
    HelperProcess(const QString& folder, const char* mode) {
        FProcess.start(QStringLiteral(TABLE_LOCK_HELPER),
                       {folder, QStringLiteral("PEOPLE.TXT"), QString::fromLatin1(mode)});
        EXPECT_TRUE(FProcess.waitForStarted());
        EXPECT_TRUE(FProcess.waitForReadyRead(30000));
        EXPECT_EQ(FProcess.readLine().trimmed(), QByteArray("ready"));
    }
    // The line sent ends the helper's wait. Closing its input and waiting up to 30 seconds lets
    // the process end before the next block starts.
    ~HelperProcess() {
        FProcess.write("done\n");
        FProcess.closeWriteChannel();
        FProcess.waitForFinished(30000);
    }
    // Each object owns one running process, so copies are refused.
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

private:
    QProcess FProcess;
};

// A shared helper refuses an exclusive open but allows a plain open and a write. A writer helper
// refuses Edit. An exclusive helper refuses even a plain open. Once all helpers have ended, an
// exclusive open succeeds.
TEST(TableLock, LocksHoldBetweenPrograms) {
    TempDir dir;
    CreatePeople(dir.Path(), {{QStringLiteral("Ann"), 30}});
    {
        HelperProcess reader(dir.Path(), "shared");
        auto table = PeopleTable(dir.Path());
        table->SetExclusive(true);
        EXPECT_EQ(EngineErrorCode([&] { table->Open(); }), TDBErrorCode::TableBusy);
        table->SetExclusive(false);
        table->Open();
        table->Edit();
        table->Post();
    }
    {
        HelperProcess writer(dir.Path(), "writer");
        auto table = PeopleTable(dir.Path());
        table->Open();
        EXPECT_EQ(EngineErrorCode([&] { table->Edit(); }), TDBErrorCode::TableBusy);
    }
    {
        HelperProcess exclusive(dir.Path(), "exclusive");
        EXPECT_EQ(EngineErrorCode([&] { PeopleTable(dir.Path())->Open(); }), TDBErrorCode::TableBusy);
    }
    auto table = PeopleTable(dir.Path());
    table->SetExclusive(true);
    EXPECT_NO_THROW(table->Open());
}

} // namespace
