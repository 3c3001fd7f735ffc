/*
 * Tests how an address book copies the cards of a vCard file or folder into an address table in
 * the user's cache folder, and how a failing address book is reported. The fixture points the
 * program folder and XDG_CACHE_HOME at temporary folders, builds a TAddressBook, then reads the
 * table back through Rows() and Names(). Watching tests write the file again and wait for
 * OnChange, since the copy runs from the store's timer. TearDown clears the location setting, the
 * desktop hook and the exception handler. It also checks that the program folder stayed empty.
 */
#include "foundation/database/Address.h"
#include "foundation/utilities/ProgramFolder.h"
#include "platform/db/core/CodePages.h"
#include "platform/db/core/Field.h"
#include "foundation/winutil/Application.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "tests/foundation/database/DatabaseTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/FolderState.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QtCore/qtestsupport_core.h>

namespace {

// Reads the shared sample file; a failed open is recorded as a test failure, and the empty read
// that follows makes the later asserts fail too.
QByteArray Fixture() {
    QFile file(QStringLiteral(DATABASE_TEST_DATA "/Contacts.vcf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Builds one minimal version 4.0 card that has only a formatted name, so the table's Display,
// First and Last come from FN alone.
QByteArray Card(const QString& name) {
    return "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:" + name.toUtf8() + "\r\nEND:VCARD\r\n";
}

// The table goes to a cache folder of the test's own; the program folder must
// stay as it was.
class AddressBookTest : public ::testing::Test {
protected:
    // Points ProgramDir at a temporary folder so TearDown can prove nothing is written there. It
    // also fixes the short date format, so date fields compare as M/d/yyyy, as in 4/15/1970.
    void SetUp() override {
        FSavedProgramDir = ProgramDir;
        ProgramDir = Program.Path();
        FormatSettings().ShortDateFormat = "M/d/yyyy";
    }
    // Resets each global that a test may change, so the next test starts from the same state.
    void TearDown() override {
        ProgramDir = FSavedProgramDir;
        SetAddressBookLocation(QString());
        SetDesktopOpenHook(nullptr);
        SetEventExceptionHandler({});
        EXPECT_TRUE(FolderState(Program.Path()).isEmpty()) << "nothing is written in the program folder";
    }

    // $XDG_CACHE_HOME/brevanto.
    QString TableFolder() const { return Cache.File(QStringLiteral("brevanto")); }
    // The single address table file that every address book of the cache folder fills.
    QString TableFile() const { return QDir(TableFolder()).filePath(AddressTableName); }
    // Holds every record of the table as text, one string per field, in field order.
    std::vector<QStringList> Rows() const { return RecordTexts(TableFolder(), AddressTableName); }
    // Display, First and Last of each row.
    std::vector<QStringList> Names() const {
        // mid(2, 3) skips the two id fields, so of a 28-field row it keeps the fields at indexes
        // 2, 3 and 4.
        std::vector<QStringList> names;
        for (const QStringList& row : Rows())
            names.push_back(row.mid(2, 3));
        return names;
    }

    TempDir Program;
    TempDir Cache;
    // Declared after Cache, because members are built in declaration order and this needs
    // Cache.Path().
    TScopedVariable CacheVariable{"XDG_CACHE_HOME", QFile::encodeName(Cache.Path())};
    TempDir Book;

private:
    QString FSavedProgramDir;
};

TEST_F(AddressBookTest, CopiesPersonsAndGroupsOfTheFile) {
    TAddressBook book(nullptr, Book.WriteFile("Contacts.vcf", Fixture()));
    EXPECT_TRUE(book.Opened());
    const std::vector<QStringList> expected{{"John Doe", "John", "Doe"},
                                            {"Mary Ann Smith", "Mary", "Ann Smith"},
                                            {"Chess Club", "Chess", "Club"},
                                            {"Cher", "", ""}};
    EXPECT_EQ(Names(), expected);
    const std::vector<QStringList> rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    // The first two fields hold the ids, which are left out of ColumnNames; their texts are
    // compared as they stand.
    EXPECT_EQ(rows[0][0], "[Binary - Size: 45 bytes]");
    EXPECT_EQ(rows[0][1], "6");
    EXPECT_EQ(rows[0][5], "12 Elm St, Apt 4");
    // Field 26 is the last but one of the 28 fields, shown in the date format chosen in SetUp; the
    // second card leaves it empty.
    EXPECT_EQ(rows[0][26], "4/15/1970");
    EXPECT_EQ(rows[1][0], "[Binary - Size: 4 bytes] (64636261)");
    EXPECT_EQ(rows[1][26], "");
    EXPECT_EQ(rows[2][1], "8");
}

TEST_F(AddressBookTest, TableHas28StringFieldsAndColumnNamesLeaveOutTheIds) {
    // An empty location still creates the table, so its field list can be read.
    TAddressBook book(nullptr, QString());
    QStringList fields = FieldSummary(TableFolder(), AddressTableName);
    ASSERT_EQ(fields.size(), 28);
    EXPECT_EQ(fields.first(), "EntryID:String:255");
    EXPECT_EQ(fields.last(), "Anniversary:String:255");
    // The table has 2 more fields than ColumnNames: 28 against 26, with EntryID among those left
    // out.
    ASSERT_EQ(book.ColumnNames.size(), 26);
    EXPECT_EQ(book.ColumnNames.first(), "Display");
    EXPECT_EQ(book.ColumnNames.last(), "Anniversary");
    EXPECT_FALSE(book.ColumnNames.contains("EntryID"));
    EXPECT_EQ(AddressColumnNames(), book.ColumnNames);
}

struct TNoBookCase {
    const char* Name;
    bool Set;
    QString Location;
};

TEST_F(AddressBookTest, WithoutAnAddressBookTheTableIsEmptyAndNothingIsRaised) {
    // A file that is not a table sits where the table goes, and no case may read rows from it.
    QDir().mkpath(TableFolder());
    QFile stale(TableFile());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("not a table");
    stale.close();
    const std::vector<TNoBookCase> cases{
        {"no location set", false, QString()},
        {"empty location", true, QString()},
        {"missing file", true, Book.File("missing.vcf")},
    };
    for (const TNoBookCase& test : cases) {
        // The first two cases both set an empty location.
        SetAddressBookLocation(test.Set ? test.Location : QString());
        int changes = 0;
        TAddressBook book;
        // Counts notices: with no address book, none is expected.
        book.OnChange = [&](QObject*) { ++changes; };
        book.RefreshTable();
        EXPECT_FALSE(book.Opened()) << test.Name;
        EXPECT_TRUE(Rows().empty()) << test.Name;
        EXPECT_EQ(changes, 0) << test.Name;
    }
}

TEST_F(AddressBookTest, UsesTheLocationSetting) {
    SetAddressBookLocation(Book.WriteFile("Contacts.vcf", Card("Ann Lee")));
    TAddressBook book;
    EXPECT_EQ(book.Location(), AddressBookLocation());
    EXPECT_EQ(Names(), (std::vector<QStringList>{{"Ann Lee", "Ann", "Lee"}}));
}

TEST_F(AddressBookTest, FillsTheTableInTheFolderGiven) {
    TempDir own;
    TAddressBook book(nullptr, Book.WriteFile("Contacts.vcf", Card("Ann Lee")), own.Path());
    EXPECT_EQ(RecordTexts(own.Path(), AddressTableName).size(), 1u);
    EXPECT_FALSE(QFile::exists(TableFile()));
}

TEST_F(AddressBookTest, ReadsAFolderOfCards) {
    Book.WriteFile("b.vcf", Card("Bob Brown"));
    Book.WriteFile("a.vcf", Card("Ann Lee"));
    TAddressBook book(nullptr, Book.Path());
    EXPECT_EQ(Names(), (std::vector<QStringList>{{"Ann Lee", "Ann", "Lee"}, {"Bob Brown", "Bob", "Brown"}}));
}

TEST_F(AddressBookTest, ADamagedFileGivesItsWholeCards) {
    static const char broken[] = "BEGIN:VCARD\r\nFN;X=\"open:quote\r\n\x00\xFF garbage";
    QByteArray damaged = Card("Ann Lee") + QByteArray(broken, sizeof broken - 1) + Card("Bob Brown").left(30);
    TAddressBook book(nullptr, Book.WriteFile("Contacts.vcf", damaged));
    EXPECT_TRUE(book.Opened());
    EXPECT_EQ(Names(), (std::vector<QStringList>{{"Ann Lee", "Ann", "Lee"}}));
}

TEST_F(AddressBookTest, AChangedFileIsCopiedAgainAndRaisesOnChangeOnce) {
    QString file = Book.WriteFile("Contacts.vcf", Card("Ann Lee"));
    TAddressBook book(nullptr, file);
    int changes = 0;
    book.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &book);
        ++changes;
    };
    // A document reads the table meanwhile, as the card's merge table does.
    TTable reader;
    reader.SetDatabaseName(TableFolder());
    reader.SetTableName(AddressTableName);
    reader.Open();
    book.ReadChanges();
    // A ReadChanges with no change on disk must not raise OnChange.
    EXPECT_EQ(changes, 0) << "nothing changed yet";
    Book.WriteFile("Contacts.vcf", Card("Ann Lee") + Card("Bob Brown"));
    // The notices of the save, given as the store's watcher gives them.
    book.ReadChanges();
    // Two notices for one save still give a single OnChange.
    book.ReadChanges();
    EXPECT_EQ(changes, 1);
    // The open reader sees both cards after Refresh, so the table is filled again in place.
    reader.Refresh();
    EXPECT_EQ(reader.RecordCount(), 2);
    EXPECT_EQ(Names().back(), (QStringList{"Bob Brown", "Bob", "Brown"}));
}

// The copy runs from the store's settle timer: an error of the document's handler
// shows once in the application's error box, and later changes are copied again.
TEST_F(AddressBookTest, AFailingOnChangeShowsItsMessageOnceAndLaterChangesAreCopied) {
    // Sends exceptions from event handlers to the application's error box, where TMessageCapture
    // collects them.
    TApplication::RouteEventExceptions();
    TMessageCapture messages;
    QString file = Book.WriteFile("Contacts.vcf", Card("Ann Lee"));
    TAddressBook book(nullptr, file);
    int changes = 0;
    book.OnChange = [&](QObject*) {
        ++changes;
        throw Exception(QStringLiteral("Merge table is busy"));
    };
    Book.WriteFile("Contacts.vcf", Card("Ann Lee") + Card("Bob Brown"));
    // The copy comes from the store's timer, so the test waits for it, up to 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes >= 1; }, 10000));
    // The box shows the exception's text with a full stop added.
    EXPECT_EQ(messages.Messages, QStringList{"Merge table is busy."});
    Book.WriteFile("Contacts.vcf", Card("Cid Moss"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes >= 2; }, 10000));
    // There is one message for each failing OnChange. The table still holds the card of the later
    // save, so the error did not stop the copy.
    EXPECT_EQ(messages.Messages.size(), changes) << "every error shown once";
    EXPECT_EQ(Names(), (std::vector<QStringList>{{"Cid Moss", "Cid", "Moss"}}));
}

// The store's watcher tells the address book of a save without help.
TEST_F(AddressBookTest, AChangeOnDiskIsNoticed) {
    QString file = Book.WriteFile("Contacts.vcf", Card("Ann Lee"));
    TAddressBook book(nullptr, file);
    int changes = 0;
    book.OnChange = [&](QObject*) { ++changes; };
    Book.WriteFile("Contacts.vcf", Card("Bob Brown"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes >= 1; }, 10000));
    EXPECT_EQ(Names(), (std::vector<QStringList>{{"Bob Brown", "Bob", "Brown"}}));
}

TEST_F(AddressBookTest, AFileThatCannotBeReadAnyMoreLeavesTheTableEmptyQuietly) {
    QString file = Book.WriteFile("Contacts.vcf", Card("Ann Lee"));
    TAddressBook book(nullptr, file);
    int changes = 0;
    book.OnChange = [&](QObject*) { ++changes; };
    // The file vanishes after the first copy; the next ReadChanges empties the table without
    // raising OnChange.
    QFile::remove(file);
    book.ReadChanges();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(AddressBookTest, ASecondAddressBookUsesTheTableADocumentHasOpen) {
    QString file = Book.WriteFile("Contacts.vcf", Card("Ann Lee"));
    TAddressBook first(nullptr, file);
    TTable reader;
    reader.SetDatabaseName(TableFolder());
    reader.SetTableName(AddressTableName);
    reader.Open();
    Book.WriteFile("Other.vcf", Card("Bob Brown"));
    // A second address book in the same cache folder fills the table the reader has open. Its one
    // card replaces the first book's card.
    TAddressBook second(nullptr, Book.File("Other.vcf"));
    reader.Refresh();
    ASSERT_EQ(reader.RecordCount(), 1);
    EXPECT_EQ(reader.FieldByName("Display")->AsString(), "Bob Brown");
}

// The desktop opens the file or folder; without an address book, or a program
// for it, the message names the address book and does not speak of Windows.
TEST_F(AddressBookTest, OpeningTheAddressBookForEditing) {
    QList<QUrl> opened;
    bool answer = true;
    // Records each URL the desktop is asked to open; answer decides whether a program was found
    // for it.
    SetDesktopOpenHook([&](const QUrl& url) {
        opened.append(url);
        return answer;
    });
    // Returns the message of an EAddressBookError, or an empty string when opening succeeds.
    const auto failure = [] {
        try {
            OpenAddressBookApp();
        } catch (const EAddressBookError& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(failure(), SNoAddressBookChosen);
    SetAddressBookLocation(Book.File("missing.vcf"));
    EXPECT_EQ(failure(), "The address book " + Book.File("missing.vcf") + " cannot be read: it does not exist.");
    // Neither the unset nor the missing location reaches the desktop.
    EXPECT_TRUE(opened.isEmpty());
    QString file = Book.WriteFile("Contacts.vcf", Card("Ann Lee"));
    SetAddressBookLocation(file);
    EXPECT_EQ(failure(), QString());
    SetAddressBookLocation(Book.Path());
    EXPECT_EQ(failure(), QString());
    answer = false;
    const QString noProgram = failure();
    EXPECT_EQ(noProgram, "No program is set up on this computer to open the address book " + Book.Path() + ".");
    EXPECT_FALSE(noProgram.contains("Windows"));
    // Three calls reach the desktop: the file, the folder, and the folder again on the call that
    // finds no program.
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(file));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(Book.Path()));
}

// The table is Paradox in UTF-8 (code page 65001 in its header), in the user's
// cache folder.
TEST_F(AddressBookTest, TheTableIsMadeInTheUserCacheFolderInUtf8) {
    TAddressBook book(nullptr, Book.WriteFile("Contacts.vcf", Card("Ann Lee")));
    EXPECT_EQ(book.Table().DatabaseName(), TableFolder());
    QFile table(TableFile());
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    // Reads the first 0x6C bytes of the table file. The two bytes at 0x6A and 0x6B, read low byte
    // first, must equal Utf8CodePage.
    const QByteArray header = table.read(0x6C);
    ASSERT_EQ(header.size(), 0x6C);
    EXPECT_EQ(uint8_t(header[0x6A]) | uint8_t(header[0x6B]) << 8, Utf8CodePage);
}

// Names and places of Russia, Greece, Japan, Poland, the Czech Republic and
// Turkey, read back from the table on disk letter for letter.
TEST_F(AddressBookTest, EveryLetterOfTheCardsReachesTheTable) {
    struct TPerson {
        QString First, Last, Street, City;
    };
    const std::vector<TPerson> people{
        {"Иван", "Петров", "ул. Тверская 7", "Москва"},
        {"Γιώργος", "Παπαδόπουλος", "Οδός Ερμού 12", "Αθήνα"},
        {"太郎", "山田", "千代田1-1", "東京都"},
        {"Łukasz", "Żółćwski", "ul. Świętokrzyska 5", "Łódź"},
        {"Jiří", "Dvořák", "Náměstí Míru 3", "Plzeň"},
        {"Ayşe", "Ağaoğlu", "İstiklal Caddesi 9", "İstanbul"},
    };
    // Builds version 3.0 cards whose N property gives Last and First, and whose ADR gives street
    // and city, all as UTF-8.
    QByteArray cards;
    for (const TPerson& p : people)
        cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + (p.First + " " + p.Last).toUtf8() + "\r\nN:" +
                 p.Last.toUtf8() + ";" + p.First.toUtf8() + ";;;\r\nADR;TYPE=home:;;" + p.Street.toUtf8() +
                 ";" + p.City.toUtf8() + ";;;\r\nEND:VCARD\r\n";
    TAddressBook book(nullptr, Book.WriteFile("Contacts.vcf", cards));
    ASSERT_TRUE(book.Problem().isEmpty()) << book.Problem().toStdString();
    TTable table;
    table.SetDatabaseName(TableFolder());
    table.SetTableName(AddressTableName);
    table.Open();
    ASSERT_EQ(table.RecordCount(), int(people.size()));
    // Records are compared in the order of the cards, with Next after each person.
    for (const TPerson& p : people) {
        SCOPED_TRACE(p.Last.toStdString());
        EXPECT_EQ(table.FieldByName("Display")->AsString(), p.First + " " + p.Last);
        EXPECT_EQ(table.FieldByName("First")->AsString(), p.First);
        EXPECT_EQ(table.FieldByName("Last")->AsString(), p.Last);
        EXPECT_EQ(table.FieldByName("Address")->AsString(), p.Street);
        EXPECT_EQ(table.FieldByName("City")->AsString(), p.City);
        table.Next();
    }
}

struct TProblemCase {
    const char* Name;
    QString Location;
    QString Message;
};

// An address book that cannot be used says which and why, the same whether it
// is checked or opened; the table is then empty.
TEST_F(AddressBookTest, AnAddressBookThatCannotBeUsedSaysWhy) {
    const QString pipe = Book.File("pipe.vcf");
    // A named pipe exists on disk but is neither a file nor a folder.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString empty = Book.WriteFile("empty.vcf", "");
    const QString organization =
        Book.WriteFile("org.vcf", "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:org\r\nFN:Acme\r\nEND:VCARD\r\n");
    const QString text = Book.WriteFile("list.vcf", "Name,City\nAnn,Berlin\n");
    QDir(Book.Path()).mkdir("none");
    Book.WriteFile("notes/readme.txt", "no cards here");
    Book.WriteFile("blank/a.vcf", "");
    const QString good = Book.WriteFile("good/a.vcf", Card("Ann Lee"));
    // The message for a file or folder that holds no card of a person or a group.
    const auto withoutCards = [](const QString& location) {
        return "The address book " + location +
               " holds no cards of people or groups (each card of a vCard file begins with the line "
               "BEGIN:VCARD).";
    };
    const std::vector<TProblemCase> cases{
        {"none chosen", QString(), SNoAddressBookChosen},
        {"missing", Book.File("gone.vcf"),
         "The address book " + Book.File("gone.vcf") + " cannot be read: it does not exist."},
        {"a pipe", pipe, "The address book " + pipe + " cannot be read: it is neither a file nor a folder."},
        {"an empty file", empty, withoutCards(empty)},
        {"only an organization", organization, withoutCards(organization)},
        {"not a vCard file", text, withoutCards(text)},
        {"an empty folder", Book.File("none"),
         "The address book " + Book.File("none") +
             " holds no vCard files: a folder of contacts holds files ending in \".vcf\"."},
        {"a folder of other files", Book.File("notes"),
         "The address book " + Book.File("notes") +
             " holds no vCard files: a folder of contacts holds files ending in \".vcf\"."},
        {"a folder of empty vCard files", Book.File("blank"), withoutCards(Book.File("blank"))},
        {"a good file", good, QString()},
        {"a good folder", Book.File("good"), QString()},
    };
    // Each case checks AddressBookProblem and the built book against the same message. A usable
    // case, holding one card, leaves exactly one row.
    for (const TProblemCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AddressBookProblem(c.Location), c.Message);
        TAddressBook book(nullptr, c.Location);
        EXPECT_EQ(book.Problem(), c.Message);
        EXPECT_EQ(Rows().size(), c.Message.isEmpty() ? 1u : 0u);
    }
}

TEST_F(AddressBookTest, AFolderWhoseFilesCannotBeReadSaysSo) {
    const QString file = Book.WriteFile("book/a.vcf", Card("Ann Lee"));
    // Clears every permission bit on the only card file of the folder.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::Permissions()));
    const QString folder = Book.File("book");
    // Runs without privileges, since permission bits alone do not stop a privileged user from
    // reading.
    RunUnprivileged(Book.Path(), [&] {
        EXPECT_EQ(AddressBookProblem(folder),
                  "The address book " + folder + " holds no cards that can be read: 1 of its vCard files cannot be read.");
    });
}

// Every address book of a folder uses its one table: one a document has open in
// another code page would lose letters, so it is reported, not used.
TEST_F(AddressBookTest, ATableOfAnotherCodePageInUseIsNotUsed) {
    TTable old;
    old.SetDatabaseName(TableFolder());
    old.SetTableName(AddressTableName);
    // Makes a table with the same 28 fields without choosing a code page, and keeps it open as a
    // document would.
    for (const QString& name : QStringList{"EntryID", "ObjectType"} + AddressColumnNames())
        old.FieldDefs().Add(name, TFieldType::ftString, 255);
    QDir().mkpath(TableFolder());
    old.CreateTable();
    old.Open();
    // Building the book must raise EAddressBookError and leave the open table unused.
    try {
        TAddressBook book(nullptr, Book.WriteFile("Contacts.vcf", Card("Иван Петров")));
        ADD_FAILURE() << "the table was used";
    } catch (const EAddressBookError& e) {
        EXPECT_EQ(e.Message(), "The address table " + TableFile() +
                                   " is in use and was made for fewer letters than an address book may hold. "
                                   "Close what uses it and connect again.");
    }
}

} // namespace
