#include "foundation/database/Address.h"
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/Application.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "tests/foundation/database/DatabaseTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtCore/qtestsupport_core.h>

namespace {

QByteArray Fixture() {
    QFile file(QStringLiteral(DATABASE_TEST_DATA "/Contacts.vcf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QByteArray Card(const QString& name) {
    return "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:" + name.toUtf8() + "\r\nEND:VCARD\r\n";
}

class AddressBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        FSavedProgramDir = ProgramDir;
        ProgramDir = Dir.Path();
        FormatSettings().ShortDateFormat = "M/d/yyyy";
    }
    void TearDown() override {
        ProgramDir = FSavedProgramDir;
        SetAddressBookLocation(QString());
        SetDesktopOpenHook(nullptr);
        SetEventExceptionHandler({});
    }

    std::vector<QStringList> Rows() const { return RecordTexts(Dir.Path(), AddressTableName); }
    // Display, First and Last of each row.
    std::vector<QStringList> Names() const {
        std::vector<QStringList> names;
        for (const QStringList& row : Rows())
            names.push_back(row.mid(2, 3));
        return names;
    }

    TempDir Dir;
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
    EXPECT_EQ(rows[0][0], "[Binary - Size: 45 bytes]");
    EXPECT_EQ(rows[0][1], "6");
    EXPECT_EQ(rows[0][5], "12 Elm St, Apt 4");
    EXPECT_EQ(rows[0][26], "4/15/1970");
    EXPECT_EQ(rows[1][0], "[Binary - Size: 4 bytes] (64636261)");
    EXPECT_EQ(rows[1][26], "");
    EXPECT_EQ(rows[2][1], "8");
}

TEST_F(AddressBookTest, TableHas28StringFieldsAndColumnNamesLeaveOutTheIds) {
    TAddressBook book(nullptr, QString());
    QStringList fields = FieldSummary(Dir.Path(), AddressTableName);
    ASSERT_EQ(fields.size(), 28);
    EXPECT_EQ(fields.first(), "EntryID:String:255");
    EXPECT_EQ(fields.last(), "Anniversary:String:255");
    ASSERT_EQ(book.ColumnNames.size(), 26);
    EXPECT_EQ(book.ColumnNames.first(), "Display");
    EXPECT_EQ(book.ColumnNames.last(), "Anniversary");
    EXPECT_FALSE(book.ColumnNames.contains("EntryID"));
}

struct TNoBookCase {
    const char* Name;
    bool Set;
    QString Location;
};

TEST_F(AddressBookTest, WithoutAnAddressBookTheTableIsEmptyAndNothingIsRaised) {
    QString stale = Dir.WriteFile("TempTavixAddressTable.DB", "not a table");
    const std::vector<TNoBookCase> cases{
        {"no location set", false, QString()},
        {"empty location", true, QString()},
        {"missing file", true, Book.File("missing.vcf")},
    };
    for (const TNoBookCase& test : cases) {
        SetAddressBookLocation(test.Set ? test.Location : QString());
        int changes = 0;
        TAddressBook book;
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
    EXPECT_FALSE(QFile::exists(Dir.File(AddressTableName)));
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
    reader.SetDatabaseName(Dir.Path());
    reader.SetTableName(AddressTableName);
    reader.Open();
    book.ReadChanges();
    EXPECT_EQ(changes, 0) << "nothing changed yet";
    Book.WriteFile("Contacts.vcf", Card("Ann Lee") + Card("Bob Brown"));
    // The notices of the save, given as the store's watcher gives them.
    book.ReadChanges();
    book.ReadChanges();
    EXPECT_EQ(changes, 1);
    reader.Refresh();
    EXPECT_EQ(reader.RecordCount(), 2);
    EXPECT_EQ(Names().back(), (QStringList{"Bob Brown", "Bob", "Brown"}));
}

// The copy runs from the store's settle timer: an error of the document's handler
// shows once in the application's error box, and later changes are copied again.
TEST_F(AddressBookTest, AFailingOnChangeShowsItsMessageOnceAndLaterChangesAreCopied) {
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes >= 1; }, 10000));
    EXPECT_EQ(messages.Messages, QStringList{"Merge table is busy."});
    Book.WriteFile("Contacts.vcf", Card("Cid Moss"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes >= 2; }, 10000));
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
    QFile::remove(file);
    book.ReadChanges();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(AddressBookTest, ASecondAddressBookUsesTheTableADocumentHasOpen) {
    QString file = Book.WriteFile("Contacts.vcf", Card("Ann Lee"));
    TAddressBook first(nullptr, file);
    TTable reader;
    reader.SetDatabaseName(Dir.Path());
    reader.SetTableName(AddressTableName);
    reader.Open();
    Book.WriteFile("Other.vcf", Card("Bob Brown"));
    TAddressBook second(nullptr, Book.File("Other.vcf"));
    reader.Refresh();
    ASSERT_EQ(reader.RecordCount(), 1);
    EXPECT_EQ(reader.FieldByName("Display")->AsString(), "Bob Brown");
}

TEST_F(AddressBookTest, OpeningTheAddressBookForEditing) {
    QList<QUrl> opened;
    bool answer = true;
    SetDesktopOpenHook([&](const QUrl& url) {
        opened.append(url);
        return answer;
    });
    EXPECT_FALSE(OpenAddressBookApp());
    SetAddressBookLocation(Book.File("missing.vcf"));
    EXPECT_FALSE(OpenAddressBookApp());
    EXPECT_TRUE(opened.isEmpty());
    QString file = Book.WriteFile("Contacts.vcf", Card("Ann Lee"));
    SetAddressBookLocation(file);
    EXPECT_TRUE(OpenAddressBookApp());
    answer = false;
    EXPECT_FALSE(OpenAddressBookApp());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(file));
    EXPECT_EQ(QString(SNoAddressBookApp), "Cannot find Windows Address Book application.");
}

} // namespace
