/*
 * Tests of the card model: registering its classes, naming and connecting its merge table
 * (Paradox, dBASE, text, the template folder and the address book), the fill-in order of field
 * objects on a page, and operations that walk every object of the card. Each test builds a TCard
 * of the BifoldVertical layout on the CardModelTest fixture, which collects message boxes in
 * Messages instead of showing them. Tables are made on disk under Dir with MakeTable before a card
 * connects them. CardTest's TearDown clears the address book location and the shown forms before
 * the base TearDown restores the shared globals, so nothing a test sets carries into the next.
 */
#include "carddoc/Card.h"

#include "carddoc/CardClasses.h"
#include "carddoc/CardErrors.h"
#include "carddoc/CardFile.h"
#include "carddoc/CardPanel.h"
#include "foundation/database/Address.h"
#include "foundation/dialogs/TextDisplay.h"
#include "foundation/storage/StringTable.h"
#include "platform/rtl/UserFolders.h"
#include "platform/db/Table.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Builds a one-entry vCard with the given full name; concatenating two gives an address book of
// two records, which is where the RecordCount of 2 below comes from.
QByteArray Person(const char* name) {
    return QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:") + name + "\r\nEND:VCARD\r\n";
}

class CardTest : public CardModelTest {
protected:
    // Runs before the base TearDown puts the saved MainForm back, so the forms Main.Show made are
    // dropped while Main is still the main form.
    void TearDown() override {
        SetAddressBookLocation(QString());
        Main.Forms.clear();
        CardModelTest::TearDown();
    }

    // A Paradox or dBASE table of one field in folder.
    static void MakeTable(const QString& folder, const QString& name) {
        // mkpath comes first because callers pass folders that may not exist yet, such as the data
        // subfolder or the template folder.
        QDir().mkpath(folder);
        TTable table;
        table.SetDatabaseName(folder);
        table.SetTableName(name);
        // The table type follows the name's extension, so "Merge.DB" makes a Paradox table and
        // "merge.dbf" a dBASE one; a single string field is enough for a table that opens.
        table.FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 20);
        table.CreateTable();
    }

    // Connecting fileName fails with the card's message and the table's reason
    // on the lines below, after the card took the name; nothing is shown.
    static void ExpectOpeningFails(TCard& card, const QString& fileName) {
        // The message must start with the card's line for the file and be longer than it, which
        // shows a reason follows without depending on the table layer's wording. The check after
        // the catch runs either way and proves the name was taken before the open failed.
        try {
            card.SetDatabase(fileName);
            ADD_FAILURE() << "the table was connected";
        } catch (const ECardError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Error opening database %1.\n").arg(fileName)))
                << e.Message().toStdString();
            EXPECT_GT(e.Message().size(),
                      QStringLiteral("Error opening database %1.\n").arg(fileName).size());
        }
        EXPECT_EQ(card.DatabaseFile(), fileName);
    }

    // A placed object of the card's first page.
    static TTestCardObject& Place(TCard& card, int panel, std::unique_ptr<TTestCardObject> obj) {
        // The reference is taken before the move because AddObject takes ownership and leaves obj
        // empty; the panel keeps the object alive as long as the card.
        TTestCardObject& placed = *obj;
        card.GetPage(0)->GetPanel(panel)->AddObject(std::move(obj));
        return placed;
    }
};

TEST_F(CardTest, RegistersItsClassesRepeatedly) {
    // Registering twice shows that a second call neither throws nor drops a class; each name must
    // still resolve through GetClass.
    RegisterCardClasses();
    RegisterCardClasses();
    for (const char* name : {"TCard", "TCardPage", "TCardPanel", "TFieldObjectTable"})
        EXPECT_NE(GetClass(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(CardTest, NewCardHasAClosedTableAndNoIgnoredWords) {
    TCard card(TCardLayout::BifoldVertical, 0);
    ASSERT_TRUE(card.Database());
    EXPECT_FALSE(card.Database()->Active());
    EXPECT_EQ(card.IgnoredWords().Count(), 0);
    // The flag is cleared first so that the check below proves SetDescription sets it.
    card.SetModified(false);
    card.SetDescription(QStringLiteral("Party"));
    EXPECT_EQ(card.Description(), "Party");
    EXPECT_TRUE(card.Modified());
}

TEST_F(CardTest, SameDatabaseNameChangesNothing) {
    TCard card(TCardLayout::BifoldVertical, 0);
    card.SetModified(false);
    // An empty name on a card without a table is no change, so the modified flag stays clear.
    card.SetDatabase(QString());
    EXPECT_FALSE(card.Modified());
    MakeTable(Dir.Path(), QStringLiteral("Merge.DB"));
    const QString file = Dir.File(QStringLiteral("Merge.DB"));
    card.SetDatabase(file);
    ASSERT_TRUE(card.Database()->Active());
    // Setting the same file again keeps the table open and does not mark the card modified.
    card.SetModified(false);
    card.SetDatabase(file);
    EXPECT_FALSE(card.Modified());
    EXPECT_TRUE(card.Database()->Active());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(CardTest, ConnectsATableAndBindsTheObjectsToIt) {
    TCard card(TCardLayout::BifoldVertical, 0);
    // The object is placed before any table exists, so BoundTable below shows that connecting
    // binds objects already on the card.
    TTestCardObject& obj = Place(card, 1, std::make_unique<TTestCardObject>());
    MakeTable(Dir.Path(), QStringLiteral("merge.dbf"));
    card.SetModified(false);
    card.SetDatabase(Dir.File(QStringLiteral("merge.dbf")));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(card.Database()->Active());
    EXPECT_EQ(card.Database()->TableType(), TTableType::ttDBase);
    EXPECT_EQ(card.Database()->DatabaseName(), Dir.Path());
    EXPECT_EQ(card.Database()->TableName(), "merge.dbf");
    EXPECT_FALSE(card.DatabaseInTemplateFolder());
    EXPECT_EQ(obj.BoundTable, card.Database());
    EXPECT_TRUE(card.Modified());
    // An empty name closes the table and clears the stored name.
    card.SetDatabase(QString());
    EXPECT_FALSE(card.Database()->Active());
    EXPECT_TRUE(card.DatabaseFile().isEmpty());
}

TEST_F(CardTest, TableTypeFollowsTheUpperCasedExtension) {
    struct Case {
        const char* Name;
        TTableType Type;
    };
    // The extension is compared in upper case, so "Txt" and "CSV" give ASCII, while an extension
    // that only begins with a known one (DBF2, txtx) or no extension falls back to ttDefault.
    const Case cases[] = {
        {"merge.dbf", TTableType::ttDBase},  {"MERGE.DB", TTableType::ttParadox},
        {"list.Txt", TTableType::ttASCII},   {"list.CSV", TTableType::ttASCII},
        {"data.xls", TTableType::ttDefault}, {"x.DBF2", TTableType::ttDefault},
        {"y.dbx", TTableType::ttDefault},    {"z.txtx", TTableType::ttDefault},
        {"noext", TTableType::ttDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCard card(TCardLayout::BifoldVertical, 0);
        card.SetModified(false);
        const QString file = Dir.File(QString::fromLatin1(c.Name));
        // None of the tables exists: the card keeps the name, then says so.
        ExpectOpeningFails(card, file);
        EXPECT_EQ(card.Database()->TableType(), c.Type);
        EXPECT_TRUE(Messages.isEmpty());
        EXPECT_EQ(card.DatabaseFile(), file);
        EXPECT_TRUE(card.Modified());
        EXPECT_FALSE(card.Database()->Active());
    }
}

TEST_F(CardTest, StoredWindowsPathsNameTheirFolderAndTable) {
    TCard card(TCardLayout::BifoldVertical, 0);
    // A drive-letter path: the table name is the part after the last backslash, the folder drops
    // the drive and becomes "/DATA", and the stored name is kept exactly as given.
    ExpectOpeningFails(card, QStringLiteral("C:\\DATA\\MERGE.DB"));
    EXPECT_EQ(card.Database()->DatabaseName(), "/DATA");
    EXPECT_EQ(card.Database()->TableName(), "MERGE.DB");
    EXPECT_EQ(card.DatabaseFile(), "C:\\DATA\\MERGE.DB");
}

TEST_F(CardTest, NothingIsOpenedWhileANewDatabaseIsCreated) {
    TCard card(TCardLayout::BifoldVertical, 0);
    // With false as the second argument the name is taken without opening the table, so no message
    // appears and the table stays closed.
    card.SetDatabase(Dir.File(QStringLiteral("New.DB")), false);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(card.Database()->Active());
    EXPECT_EQ(card.Database()->TableName(), "New.DB");
    EXPECT_EQ(card.DatabaseFile(), Dir.File(QStringLiteral("New.DB")));
}

// Reading a card names its table; the one who opens the document connects it.
TEST_F(CardTest, ARereadCardConnectsItsTableOnlyWhenAsked) {
    // The table lies in a data subfolder so that the stored path has a folder part to read back.
    MakeTable(Dir.File(QStringLiteral("data")), QStringLiteral("Guests.DB"));
    TCard card(TCardLayout::BifoldVertical, 0);
    card.SetDatabase(Dir.File(QStringLiteral("data/Guests.DB")));
    ASSERT_TRUE(card.Database()->Active());
    const QString path = Dir.File(QStringLiteral("guests.dtp"));
    SaveCardFile(path, card);

    // Loading names the table but leaves it closed; ConnectDatabase opens it without marking the
    // card modified.
    std::unique_ptr<TCard> read = LoadCardFile(path);
    EXPECT_EQ(read->DatabaseFile(), Dir.File(QStringLiteral("data/Guests.DB")));
    EXPECT_FALSE(read->Database()->Active());
    read->ConnectDatabase();
    EXPECT_TRUE(read->Database()->Active());
    EXPECT_FALSE(read->Modified());

    // With the table file gone, connecting throws ECardError, yet the name stays, the card stays
    // unmodified and no message box is shown.
    QFile::remove(Dir.File(QStringLiteral("data/Guests.DB")));
    std::unique_ptr<TCard> orphan = LoadCardFile(path);
    EXPECT_THROW(orphan->ConnectDatabase(), ECardError);
    EXPECT_EQ(orphan->DatabaseFile(), Dir.File(QStringLiteral("data/Guests.DB")));
    EXPECT_FALSE(orphan->Modified());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(CardTest, TableOfTheTemplateFolderIsLookedUpThereFromThenOn) {
    Main.Templates = Dir.File(QStringLiteral("Template"));
    MakeTable(Main.Templates, QStringLiteral("Merge.DB"));
    TCard card(TCardLayout::BifoldVertical, 0);
    card.SetDatabase(Main.Templates + QStringLiteral("/Merge.DB"));
    EXPECT_TRUE(card.DatabaseInTemplateFolder());
    EXPECT_TRUE(card.Database()->Active());
    // While the template flag is set, only the table name of a later path is used: the folder
    // stays Main.Templates, so "/elsewhere/Merge.DB" opens the template copy.
    card.SetDatabase(QStringLiteral("/elsewhere/Merge.DB"));
    EXPECT_TRUE(card.DatabaseInTemplateFolder());
    EXPECT_EQ(card.Database()->DatabaseName(), Main.Templates);
    EXPECT_TRUE(card.Database()->Active());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(CardTest, EachCardOnTheAddressBookKeepsItsOwnTable) {
    const QString book = Dir.WriteFile(QStringLiteral("book.vcf"), Person("Ann Lee") + Person("Bob Ray"));
    SetAddressBookLocation(book);
    const QString addressTable = QString::fromLatin1(AddressTableName);
    TCard first(TCardLayout::BifoldVertical, 0);
    auto second = std::make_unique<TCard>(TCardLayout::BifoldVertical, 0);
    // Both cards connect the same AddressTableName, but each gets its own folder under the user
    // cache folder, as the inequality below checks.
    first.SetDatabase(addressTable);
    second->SetDatabase(addressTable);
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
    for (TCard* card : {&first, second.get()}) {
        EXPECT_TRUE(card->UsesAddressBook());
        EXPECT_TRUE(card->AddressBook());
        EXPECT_EQ(card->DatabaseFile(), addressTable);
        EXPECT_EQ(card->Database()->TableName(), addressTable);
        EXPECT_TRUE(card->Database()->DatabaseName().startsWith(UserCacheFolder() + "/AddressBook-"));
        EXPECT_EQ(card->Database()->RecordCount(), 2);
    }
    const QString firstFolder = first.Database()->DatabaseName();
    const QString secondFolder = second->Database()->DatabaseName();
    EXPECT_NE(firstFolder, secondFolder);

    // The flag is set before disconnecting to show that dropping the address book leaves it set,
    // while the card's cache folder is removed.
    first.SetDatabaseInTemplateFolder(true);
    first.SetDatabase(QString());
    EXPECT_FALSE(first.UsesAddressBook());
    EXPECT_FALSE(first.AddressBook());
    EXPECT_TRUE(first.DatabaseInTemplateFolder());
    EXPECT_FALSE(QFileInfo::exists(firstFolder));

    // The other card still reads its records, also after reading its table again.
    EXPECT_TRUE(QFileInfo::exists(secondFolder + "/" + addressTable));
    ASSERT_TRUE(second->Database()->Active());
    second->Database()->Refresh();
    EXPECT_EQ(second->Database()->RecordCount(), 2);
    // Destroying the second card removes its cache folder as well.
    second.reset();
    EXPECT_FALSE(QFileInfo::exists(secondFolder));
}

// An address book that cannot be used is not connected: the card raises the
// reason, which names the address book, and keeps the name as for any table.
TEST_F(CardTest, AnAddressBookThatCannotBeUsedRaisesItsReason) {
    const QString empty = Dir.WriteFile(QStringLiteral("empty.vcf"), QByteArray());
    const QString addressTable = QString::fromLatin1(AddressTableName);
    // Three locations that cannot be used: an empty file, a file that does not exist and no
    // location at all; each must raise exactly AddressBookProblem(location).
    for (const QString& location : {empty, Dir.File(QStringLiteral("gone.vcf")), QString()}) {
        SetAddressBookLocation(location);
        TCard card(TCardLayout::BifoldVertical, 0);
        try {
            card.SetDatabase(addressTable);
            ADD_FAILURE() << "connected " << location.toStdString();
        } catch (const ECardError& e) {
            EXPECT_EQ(e.Message(), AddressBookProblem(location));
        }
        EXPECT_EQ(card.DatabaseFile(), addressTable);
        EXPECT_FALSE(card.AddressBook());
        EXPECT_FALSE(card.Database()->Active());
        card.SetDatabase(QString());
        EXPECT_FALSE(card.UsesAddressBook());
    }
    EXPECT_TRUE(Messages.isEmpty()) << "the model shows no message box";
}

TEST_F(CardTest, AddressBookChangesRefreshTheTableAndTheMergeFields) {
    const QString book = Dir.WriteFile(QStringLiteral("book.vcf"), Person("Ann Lee"));
    SetAddressBookLocation(book);
    TCard card(TCardLayout::BifoldVertical, 0);
    TTestCardObject& merged = Place(card, 0, std::make_unique<TTestCardObject>());
    merged.MergeFields = true;
    TTestCardObject& plain = Place(card, 0, std::make_unique<TTestCardObject>());
    card.SetDatabase(QString::fromLatin1(AddressTableName));
    ASSERT_EQ(card.Database()->RecordCount(), 1);
    Dir.WriteFile(QStringLiteral("book.vcf"), Person("Ann Lee") + Person("Cy Young"));
    // ReadChanges rereads the changed file: the table grows to two records, and only the object
    // with MergeFields refreshes its text and realigns, once each.
    card.AddressBook()->ReadChanges();
    EXPECT_EQ(card.Database()->RecordCount(), 2);
    EXPECT_EQ(merged.TextRefreshes, 1);
    EXPECT_EQ(merged.RealignCount, 1);
    EXPECT_EQ(plain.TextRefreshes, 0);
}

TEST_F(CardTest, FieldObjectsStandOnceInTheirPagesFillInOrder) {
    TCard card(TCardLayout::BifoldVertical, 0);
    // Main.Show gives the card a form before any object is added.
    Main.Show(&card);
    TCardPage& page = *card.GetPage(0);
    // Raw pointers are kept to compare with the table's items after the panels take ownership.
    auto* first = new TTestFieldObject;
    auto* second = new TTestFieldObject;
    page.GetPanel(0)->AddObject(std::unique_ptr<TTestCardObject>(first));
    // A plain object between the two fields shows that only field objects enter the table, in the
    // order they were added.
    page.GetPanel(0)->AddObject(std::make_unique<TTestCardObject>());
    page.GetPanel(1)->AddObject(std::unique_ptr<TTestCardObject>(second));
    ASSERT_EQ(page.FieldObjects().Count(), 2);
    EXPECT_EQ(page.FieldObjects().GetItem(0), first);
    EXPECT_EQ(page.FieldObjects().GetItem(1), second);

    // Moving a field to another panel of the page leaves its place in the order.
    std::unique_ptr<TCardObject> moved = page.GetPanel(0)->Extract(0);
    page.GetPanel(3)->AddObject(std::move(moved));
    ASSERT_EQ(page.FieldObjects().Count(), 2);
    EXPECT_EQ(page.FieldObjects().GetItem(0), first);
    EXPECT_EQ(page.GetPanel(3)->GetItem(0), first);

    // After the extraction, item 0 of panel 0 is the plain object, so deleting it leaves both
    // fields; deleting the moved field from panel 3 leaves only second.
    page.GetPanel(0)->DeleteObject(0);
    EXPECT_EQ(page.FieldObjects().Count(), 2);
    page.GetPanel(3)->DeleteObject(0);
    ASSERT_EQ(page.FieldObjects().Count(), 1);
    EXPECT_EQ(page.FieldObjects().GetItem(0), second);
}

// A card that no window shows takes every kind of object: a field joins the
// fill-in order of its page. Only a panel that stands in no page refuses one.
TEST_F(CardTest, FieldOfACardWithoutWindowJoinsItsPage) {
    TCard card(TCardLayout::BifoldVertical, 0);
    TCardPanel* panel = card.GetPage(0)->GetPanel(0);
    // AddObject returns the new object's index, 0 in an empty panel.
    EXPECT_EQ(panel->AddObject(std::make_unique<TTestFieldObject>()), 0);
    EXPECT_EQ(card.GetPage(0)->FieldObjects().Count(), 1);
    panel->DeleteObject(0);
    EXPECT_EQ(card.GetPage(0)->FieldObjects().Count(), 0);

    // A panel made on its own belongs to no page: a field raises SFieldWithoutPage and is not
    // added, while a plain object is still accepted.
    TCardPanel loose;
    try {
        loose.AddObject(std::make_unique<TTestFieldObject>());
        ADD_FAILURE() << "added";
    } catch (const ECardError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(SFieldWithoutPage));
    }
    EXPECT_EQ(loose.Count(), 0);
    EXPECT_EQ(loose.AddObject(std::make_unique<TTestCardObject>()), 0);
}

TEST_F(CardTest, PageTakesOverAFillInOrder) {
    TCardPage page(TCardLayout::TrifoldVertical);
    EXPECT_EQ(page.Count(), 6);
    TFieldObjectTable* current = &page.FieldObjects();
    auto table = std::make_unique<TFieldObjectTable>();
    TFieldObjectTable* given = table.get();
    // SetFieldObjects replaces the page's table with the given one, and the taken-over table does
    // not own its objects.
    page.SetFieldObjects(std::move(table));
    EXPECT_EQ(&page.FieldObjects(), given);
    EXPECT_NE(&page.FieldObjects(), current);
    EXPECT_FALSE(page.FieldObjects().OwnsObjects());
}

TEST_F(CardTest, ObjectOperationsReachEveryObjectOfTheCard) {
    TCard card(TCardLayout::BifoldVertical, 0);
    // A second page makes the checks show that SetZoom and RealignObjects reach page 1 as well as
    // page 0.
    auto page = std::make_unique<TCardPage>(TCardLayout::BifoldVertical);
    card.Add(std::move(page));
    TTestCardObject& a = Place(card, 0, std::make_unique<TTestCardObject>());
    auto b = std::make_unique<TTestCardObject>();
    TTestCardObject& placedB = *b;
    card.GetPage(1)->GetPanel(3)->AddObject(std::move(b));
    // Setting the zoom also refreshes each object's text once, as TextRefreshes shows for placedB.
    card.SetZoom(150);
    EXPECT_EQ(a.Zoom, 150);
    EXPECT_EQ(placedB.Zoom, 150);
    EXPECT_EQ(placedB.TextRefreshes, 1);
    card.RealignObjects();
    EXPECT_EQ(a.RealignCount, 1);
    EXPECT_EQ(placedB.RealignCount, 1);
}

TEST_F(CardTest, TextDisplayListsTextsPanelByPanelFromTheTop) {
    TCard card(TCardLayout::BifoldVertical, 0);
    TTextDisplay display;
    card.FillTextDisplay(display);
    EXPECT_TRUE(display.toPlainText().isEmpty());
    // Builds an object 50 units high starting at top; nullopt stands for an object that has no
    // text at all.
    auto text = [](int top, std::optional<QString> value) {
        auto obj = std::make_unique<TTestCardObject>();
        obj->SetBounds({0, top, 100, top + 50});
        obj->Text = std::move(value);
        return obj;
    };
    // Expected order: panel 0 sorted by top, so Upper before Lower, with the object without text
    // left out; then panel 1; then panel 2's empty string as an empty line.
    Place(card, 0, text(300, QStringLiteral("Lower")));
    Place(card, 0, text(100, QStringLiteral("Upper")));
    Place(card, 0, text(50, std::nullopt));
    Place(card, 1, text(10, QStringLiteral("Inside")));
    Place(card, 2, text(0, QString()));
    card.FillTextDisplay(display);
    EXPECT_EQ(display.Lines(), (QStringList{"Upper", "Lower", "Inside", ""}));
}

} // namespace
