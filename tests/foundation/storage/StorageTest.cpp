/*
 * Saves object trees with SaveObjectFile and reads them back with LoadObjectFile, LoadObjectFileAs
 * and TStorage. It also builds files byte by byte with TBytes to pin down the layout and the error
 * raised for each kind of damage. As the builders here lay it out, a file holds the magic "LCP", a
 * format version word and a long giving the dictionary's offset, then the object records. At that
 * offset come the class dictionary (a count, then a version word and a name per class) and the
 * reference table (a count, then one dictionary index per entry). Other tests check that a failed
 * save keeps the old file and leaves no other file behind.
 */
#include "foundation/storage/ObjectFile.h"
#include "foundation/storage/StorageClasses.h"
#include "tests/foundation/storage/TestClasses.h"
#include "tests/support/DiskFull.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }

    // Writes into the test folder under name and returns that path, so a save can be passed
    // straight to a load.
    QString Save(const TStored* root, const QString& name = QStringLiteral("file.lcp")) {
        SaveObjectFile(Dir.File(name), root);
        return Dir.File(name);
    }
    // Loads a file made of bytes; the test fails on anything but success or an Exception.
    template <class E>
    void ExpectLoadFails(const QByteArray& bytes, const QString& message) {
        // Only an E ends the load quietly: a load that returns adds a failure, and any other
        // exception escapes and fails the test.
        QString path = Dir.WriteFile(QStringLiteral("bad.lcp"), bytes);
        try {
            LoadObjectFile(path);
            ADD_FAILURE() << "loaded";
        } catch (const E& e) {
            EXPECT_EQ(e.Message(), message);
        }
    }

    TempDir Dir;
};

QByteArray Hex(const char* text) {
    // Spaces only group the digits for reading; they are dropped before parsing.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A root table holding items that refer to one another, a table of items written
// as instances, and a holder with an owned instance and a reference.
std::unique_ptr<TMultiObjectTable> SampleTree(int nameLength = 5) {
    auto root = std::make_unique<TMultiObjectTable>();
    // nameLength sets the first item's name, which the buffer-boundary test stretches past 4096
    // characters.
    auto* a = new TTestItem(10, QString(nameLength, u'a'));
    auto* c = new TTestItem(30, QStringLiteral("c€"));
    a->Partner = c; // written before c's record
    root->Add(a);
    auto table = std::make_unique<TTestItemTable>();
    auto* b = new TTestItem(20, QStringLiteral("b"));
    b->Partner = a;
    table->Add(b);
    root->Add(std::move(table));
    c->Partner = a; // a is referenced twice
    root->Add(c);
    auto holder = std::make_unique<TTestHolder>();
    holder->Owned = std::make_unique<TTestItem>(40, QStringLiteral("owned"));
    holder->Link = c;
    root->Add(std::move(holder));
    return root;
}

TEST_F(StorageTest, NullRootIsFifteenBytes) {
    QString path = Save(nullptr);
    // 3 + 2 + 4 + 2 + 2 + 2 = 15 bytes: magic, version, dictionary offset, the null root class
    // index, then zero classes and zero references.
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("file.lcp")), Hex("4C4350 0200 0B000000 FFFF 0000 0000"));
    EXPECT_EQ(LoadObjectFile(path), nullptr);
}

// A typed load is asked for an object: a null root is a damaged file, whether
// its class index is null or its record's "present" byte is 0.
TEST_F(StorageTest, TypedLoadRefusesANullRoot) {
    // The first file is the thirteen-byte form of a null root; the second names class 0 but marks
    // its record absent.
    const QByteArray thirteenBytes = Hex("4C4350 0200 09000000 FFFF 0000");
    TBytes absent;
    // Root record of class 0 with no reference index and a present byte of 0.
    absent.Raw("LCP").Word(2).Long(0).Word(0).Word(0xFFFF).Byte(0);
    // The long at offset 5, just after magic and version, gets the byte count so far, which is
    // where the dictionary starts: 3 + 2 + 4 + 2 + 2 + 1 = 14.
    absent.PatchLong(5, int32_t(absent.Size()));
    // A dictionary holding TTestItem at version 0, then an empty reference table.
    absent.Word(1).Word(0).Short("TTestItem").Word(0);
    const QByteArray absentRecord = absent.Bytes();
    for (const QByteArray& bytes : {thirteenBytes, absentRecord}) {
        const QString path = Dir.WriteFile("null.lcp", bytes);
        EXPECT_EQ(LoadObjectFile(path), nullptr);
        // Untyped, both read as no object; typed, both are refused as a damaged image.
        EXPECT_THROW(LoadObjectFileAs<TTestItem>(path), EInvalidImage);
    }
}

TEST_F(StorageTest, EmptyMultiObjectTableIsTheEightyFourByteFile) {
    TMultiObjectTable table;
    Save(&table);
    // Long(32) is the dictionary offset: 9 header bytes, 5 of root record header, 16 of table
    // fields and 2 more bytes. The dictionary lists classes in the order they were first written,
    // with versions 0, 2 and 1; the final Word(0) is an empty reference table.
    QByteArray expected = TBytes()
                              .Raw("LCP")
                              .Word(2)
                              .Long(32)
                              .Raw(Hex("0000 FFFF 01"))
                              .Raw(Hex("0400 00000000 FFFFFF7F 0400 00000000"))
                              .Raw(Hex("01 00"))
                              .Word(3)
                              .Word(0)
                              .Short("TMultiObjectTable")
                              .Word(2)
                              .Short("TBaseTable")
                              .Word(1)
                              .Short("TObjectTable")
                              .Word(0)
                              .Bytes();
    EXPECT_EQ(expected.size(), 84);
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("file.lcp")), expected);
}

void ExpectSampleTree(const TMultiObjectTable& root) {
    // Checks identity as well as values: each shared reference must resolve to the one loaded
    // object, not to a copy.
    ASSERT_EQ(root.Count(), 4);
    auto* a = dynamic_cast<TTestItem*>(root.GetItem(0));
    auto* table = dynamic_cast<TTestItemTable*>(root.GetItem(1));
    auto* c = dynamic_cast<TTestItem*>(root.GetItem(2));
    auto* holder = dynamic_cast<TTestHolder*>(root.GetItem(3));
    ASSERT_TRUE(a && table && c && holder);
    EXPECT_EQ(a->Value, 10);
    EXPECT_EQ(c->Name, QStringLiteral("c€"));
    EXPECT_EQ(a->Partner, c);
    EXPECT_EQ(c->Partner, a);
    ASSERT_EQ(table->Count(), 1);
    EXPECT_EQ(table->GetItem(0)->Value, 20);
    EXPECT_EQ(table->GetItem(0)->Partner, a);
    ASSERT_TRUE(holder->Owned);
    EXPECT_EQ(holder->Owned->Value, 40);
    EXPECT_EQ(holder->Link, c);
    // VersionRead 2 is the version the file's dictionary gives TTestItem; a fresh load leaves the
    // root unmodified.
    EXPECT_TRUE(a->LoadedCalled);
    EXPECT_EQ(a->VersionRead, 2);
    EXPECT_FALSE(root.Modified());
}

TEST_F(StorageTest, TreeWithReferencesRoundTrips) {
    auto root = SampleTree();
    QString path = Save(root.get());
    auto loaded = LoadObjectFileAs<TMultiObjectTable>(path);
    ASSERT_TRUE(loaded);
    ExpectSampleTree(*loaded);

    // The reference table holds a and c once each, in the order of their first reference.
    QByteArray bytes = Dir.ReadFile(QStringLiteral("file.lcp"));
    // The last six bytes are the reference table: count 2, then each entry's dictionary index, 3
    // for TTestItem, the fourth class written.
    EXPECT_EQ(bytes.right(6), TBytes().Word(2).Word(3).Word(3).Bytes());
}

TEST_F(StorageTest, RoundTripsAcrossTheBufferBoundary) {
    // Names around the buffer's size put every later value at another offset
    // relative to the 4096-byte boundaries.
    for (int length : {4000, 4070, 4079, 4080, 4081, 4090, 4095, 4096, 4097, 8200}) {
        SCOPED_TRACE(length);
        auto root = SampleTree(length);
        auto loaded = LoadObjectFileAs<TMultiObjectTable>(Save(root.get()));
        ExpectSampleTree(*loaded);
        EXPECT_EQ(dynamic_cast<TTestItem*>(loaded->GetItem(0))->Name, QString(length, u'a'));
    }
}

TEST_F(StorageTest, ClassDictionaryRecordsVersionsPerClass) {
    auto root = SampleTree();
    QString path = Save(root.get());
    // Reading through TStorage keeps the dictionary available after the root has been read.
    TStorage storage(path, fmOpenRead);
    auto loaded = storage.ReadRoot();
    std::vector<std::pair<QString, int>> dictionary;
    for (const TClassRecord& entry : storage.ClassDictionary())
        dictionary.emplace_back(entry.Name, entry.Version);
    // Order of first appearance: the root's class and its bases, then TTestItem at version 2, then
    // the item table and the holder.
    std::vector<std::pair<QString, int>> expected = {{"TMultiObjectTable", 0}, {"TBaseTable", 2},
                                                     {"TObjectTable", 1},      {"TTestItem", 2},
                                                     {"TTestItemTable", 0},    {"TTestHolder", 0}};
    EXPECT_EQ(dictionary, expected);
    // A name the file lacks yields version 0 and is appended to the dictionary under that name.
    EXPECT_EQ(storage.GetClassVersion(QStringLiteral("TNotInTheFile")), 0);
    EXPECT_EQ(storage.ClassDictionary().back().Name, QStringLiteral("TNotInTheFile"));
}

// Classes ask for their versions with the same strings over and over; a string
// changed after it was asked with is a new name all the same.
TEST_F(StorageTest, ClassVersionsFollowTheNameAskedFor) {
    QString path = Save(SampleTree().get());
    TStorage storage(path, fmOpenRead);
    auto loaded = storage.ReadRoot();
    QString name = QString::fromLatin1("TTestItem");
    EXPECT_EQ(storage.GetClassVersion(name), 2);
    EXPECT_EQ(storage.GetClassVersion(name), 2);
    name[5] = u'X'; // "TTestXtem", changed in place
    // Lookup must use the string's current text, so an in-place change to a string that was asked
    // with before misses.
    EXPECT_EQ(storage.GetClassVersion(name), 0);
    name[5] = u'I';
    EXPECT_EQ(storage.GetClassVersion(name), 2);
    // Lookups ignore case: tbasetable and TOBJECTTABLE find TBaseTable and TObjectTable.
    // TTestXtem, asked for above, still yields 0.
    const std::vector<std::pair<QString, int>> cases = {
        {QStringLiteral("TBaseTable"), 2},   {QString::fromLatin1("TObjectTable"), 1},
        {QStringLiteral("tbasetable"), 2},   {QStringLiteral("TTestItem"), 2},
        {QStringLiteral("TTestHolder"), 0},  {QStringLiteral("TTestXtem"), 0},
        {QStringLiteral("TOBJECTTABLE"), 1}, {QStringLiteral("TBaseTable"), 2},
    };
    for (const auto& [asked, version] : cases) {
        SCOPED_TRACE(asked.toStdString());
        EXPECT_EQ(storage.GetClassVersion(asked), version);
    }
}

// A file may hold an object of a class derived from the one its reader expects.
TEST_F(StorageTest, ObjectsOfADerivedClassAreAccepted) {
    auto root = std::make_unique<TMultiObjectTable>();
    auto* special = new TTestSpecialItem(1, QStringLiteral("special"));
    auto* plain = new TTestItem(2, QStringLiteral("plain"));
    // plain is written first and refers to special, whose record follows, so that forward
    // reference must resolve to the derived object.
    plain->Partner = special;
    special->Partner = plain;
    root->Add(plain);
    root->Add(special);
    auto loaded = LoadObjectFileAs<TMultiObjectTable>(Save(root.get()));
    ASSERT_EQ(loaded->Count(), 2);
    auto* loadedSpecial = dynamic_cast<TTestSpecialItem*>(loaded->GetItem(1));
    ASSERT_TRUE(loadedSpecial);
    EXPECT_EQ(loadedSpecial->Name, QStringLiteral("special"));
    EXPECT_EQ(static_cast<TTestItem*>(loaded->GetItem(0))->Partner, loadedSpecial);
    EXPECT_EQ(loadedSpecial->Partner, loaded->GetItem(0));

    TTestSpecialItem single(3, QStringLiteral("root"));
    // A typed load for TTestItem accepts a root of the derived class and keeps its dynamic type.
    auto item = LoadObjectFileAs<TTestItem>(Save(&single, QStringLiteral("single.lcp")));
    ASSERT_TRUE(dynamic_cast<TTestSpecialItem*>(item.get()));
    EXPECT_EQ(item->Value, 3);
}

TEST_F(StorageTest, ReferenceToAnInstanceRecordFailsAndLeavesTheOldFile) {
    QString path = Dir.WriteFile(QStringLiteral("old.lcp"), "previous contents");
    TTestHolder holder;
    // Owned is written inside the holder as an instance, which gets no reference entry, so Link
    // names an object the file cannot refer to.
    holder.Owned = std::make_unique<TTestItem>(1, QString());
    holder.Link = holder.Owned.get();
    try {
        SaveObjectFile(path, &holder);
        ADD_FAILURE() << "saved";
    } catch (const EBadObjectRef& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Reference to unknown object (referenced object may have been "
                                              "written with WriteInstance)"));
    }
    // The old bytes stay, and the folder holds only the old file.
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("old.lcp")), QByteArray("previous contents"));
    EXPECT_EQ(QDir(Dir.Path()).entryList(QDir::Files), QStringList{QStringLiteral("old.lcp")});

    // With no file to replace, a failed save must not create one.
    EXPECT_THROW(SaveObjectFile(Dir.File(QStringLiteral("new.lcp")), &holder), EBadObjectRef);
    EXPECT_FALSE(QFile::exists(Dir.File(QStringLiteral("new.lcp"))));
}

TEST_F(StorageTest, FailedSaveKeepsTheOldFileAndLeavesNothingBehind) {
    auto root = SampleTree();
    QString path = Save(root.get());
    QByteArray before = Dir.ReadFile(QStringLiteral("file.lcp"));
    TMultiObjectTable failing;
    // The save is expected to fail with EWriteError because of this item, after the old file
    // already exists.
    failing.Add(std::make_unique<TFailingStore>());
    EXPECT_THROW(SaveObjectFile(path, &failing), EWriteError);
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("file.lcp")), before);
    EXPECT_EQ(QDir(Dir.Path()).entryList(QDir::Files), QStringList{QStringLiteral("file.lcp")});
}

TEST_F(StorageTest, FullDiskKeepsTheOldFileAndLeavesNothingBehind) {
    // The 20000-character name makes this tree larger than the limit set below, while the file it
    // would replace is saved from the small default tree.
    auto root = SampleTree(20000);
    QString path = Save(SampleTree().get());
    QByteArray before = Dir.ReadFile(QStringLiteral("file.lcp"));
    {
        // The limit holds only inside this block, so the checks after it read the file without it.
        FileSizeLimit limit(10000);
        try {
            SaveObjectFile(path, root.get());
            ADD_FAILURE() << "saved";
        } catch (const EWriteError& e) {
            // The file saved and the reason, not the new file standing in for it.
            EXPECT_EQ(e.Message(), QStringLiteral("Cannot write file ") + path + QStringLiteral(": File too large"));
        }
    }
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("file.lcp")), before);
    EXPECT_EQ(FolderEntries(Dir.Path()), QStringList{QStringLiteral("file.lcp")});
}

TEST_F(StorageTest, SaveIntoAMissingFolderFailsWithCannotCreate) {
    // Folders on the path are not created.
    QString path = Dir.File(QStringLiteral("no/such/folder/file.lcp"));
    try {
        SaveObjectFile(path, nullptr);
        ADD_FAILURE() << "saved";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot create file ") + path +
                                   QStringLiteral(": No such file or directory"));
    }
}

TEST_F(StorageTest, SaveKeepsTheReplacedFilesPermissions) {
    QString path = Dir.WriteFile(QStringLiteral("file.lcp"), "old");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    SaveObjectFile(path, nullptr);
    // The User bits describe the current user's access rather than the owner field, so they are
    // masked off and only owner, group and other bits are compared.
    const auto byOwnerGroupOthers =
        QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(byOwnerGroupOthers, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST_F(StorageTest, LoadOfAMissingFileFailsWithCannotOpen) {
    QString path = Dir.File(QStringLiteral("missing.lcp"));
    try {
        LoadObjectFile(path);
        ADD_FAILURE() << "loaded";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot open file ") + path);
    }
}

TEST_F(StorageTest, DamagedHeadersFailWithTheirErrors) {
    // Too short for the magic gives a read error, wrong magic gives a bad format, and version 3 is
    // refused. A dictionary offset of 500 in a 9-byte file gives a read error.
    ExpectLoadFails<EReadError>("LC", QStringLiteral("Stream read error"));
    ExpectLoadFails<EInvalidImage>("ABC", QStringLiteral("Invalid stream format"));
    ExpectLoadFails<EInvalidImage>(TBytes().Raw("LCP").Word(3).Long(9).Word(0).Word(0).Bytes(),
                                   QStringLiteral("Invalid stream format"));
    ExpectLoadFails<EReadError>(TBytes().Raw("LCP").Word(2).Long(500).Bytes(),
                                QStringLiteral("Stream read error"));
}

// "LCP" version 2, a root record of class 0 with the given reference index, then
// body, then a dictionary of the given classes and the reference table.
QByteArray OneRootFile(uint16_t referenceIndex, const QByteArray& body,
                       const std::vector<QByteArray>& classes, const std::vector<uint16_t>& references = {}) {
    TBytes b;
    // Record header: class index 0, the given reference index (0xFFFF where the root fills none)
    // and present byte 1.
    b.Raw("LCP").Word(2).Long(0).Word(0).Word(referenceIndex).Byte(1).Raw(body);
    b.PatchLong(5, int32_t(b.Size()));
    b.Word(uint16_t(classes.size()));
    for (const QByteArray& name : classes)
        b.Word(2).Short(name);
    b.Word(uint16_t(references.size()));
    for (uint16_t index : references)
        b.Word(index);
    return b.Bytes();
}

TEST_F(StorageTest, UnknownClassesFailWithClassNotFound) {
    // An item body: value 1, an empty name and a 0 byte for no partner.
    QByteArray item = TBytes().Long(1).Long(0).Byte(0).Bytes();
    ExpectLoadFails<EClassNotFound>(OneRootFile(0xFFFF, item, {"TNoSuchClass"}),
                                    QStringLiteral("Class TNoSuchClass not found"));
    // With an empty dictionary class index 0 names nothing, and with no name to report the message
    // is <unknown>.
    ExpectLoadFails<EClassNotFound>(OneRootFile(0xFFFF, item, {}), QStringLiteral("<unknown>"));
    // The root fills reference 0, whose table entry gives class index 5, beyond the one-class
    // dictionary.
    ExpectLoadFails<EClassNotFound>(OneRootFile(0, item, {"TTestItem"}, {5}), QStringLiteral("<unknown>"));
    // The name is in the dictionary but not registered.
    ExpectLoadFails<EClassNotFound>(OneRootFile(0, item, {"TUnregistered"}, {0}),
                                    QStringLiteral("Class TUnregistered not found"));
    // Reference index 3 lies beyond a one-entry table, and the message carries the index.
    ExpectLoadFails<EListError>(OneRootFile(3, item, {"TTestItem"}, {0}),
                                QStringLiteral("List index out of bounds (3)"));
}

TEST_F(StorageTest, AliasNamesLoadAsTheirClass) {
    // The class asks for its version under its own name, which the file does not
    // hold: it reads the version-0 record.
    QByteArray item = TBytes().Long(7).Bytes();
    // The record holds only the value 7. The dictionary entry carries version 2, but it is filed
    // under TOldTestItem, so it does not apply to TTestItem.
    auto root =
        LoadObjectFileAs<TTestItem>(Dir.WriteFile("alias.lcp", OneRootFile(0xFFFF, item, {"TOldTestItem"})));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Value, 7);
    EXPECT_EQ(root->VersionRead, 0);
}

TEST_F(StorageTest, ObjectsOfAnotherClassThanExpectedAreRefused) {
    QString path = Save(SampleTree().get());
    // The sample file's root is a TMultiObjectTable, not a holder.
    EXPECT_THROW(LoadObjectFileAs<TTestHolder>(path), EInvalidImage);

    // A partner reference that resolves to a holder instead of an item.
    QByteArray item = TBytes().Long(7).Long(0).Byte(1).Long(0).Bytes();
    // The item is value 7, an empty name, then flag byte 1 and long 0 naming reference 0 as its
    // partner. The holder record after it, with no owned item and no link, fills reference 0.
    QByteArray file = TBytes()
                          .Raw("LCP")
                          .Word(2)
                          .Long(0)
                          .Raw(Hex("0000 FFFF 01 0400 00000000 FFFFFF7F 0400 02000000 01 00"))
                          .Word(1)
                          .Word(0xFFFF)
                          .Byte(1)
                          .Raw(item) // item, partner -> reference 0
                          .Word(2)
                          .Word(0)
                          .Byte(1)
                          .Byte(0)
                          .Byte(0) // holder filling reference 0
                          .Bytes();
    TBytes withDictionary;
    withDictionary.Raw(file).PatchLong(5, int32_t(file.size()));
    withDictionary.Word(3)
        .Word(0)
        .Short("TMultiObjectTable")
        .Word(2)
        .Short("TTestItem")
        .Word(0)
        .Short("TTestHolder");
    // One reference entry of class 2, TTestHolder: a holder may fill it, but resolving the item's
    // partner to it must be refused.
    withDictionary.Word(1).Word(2);
    ExpectLoadFails<EInvalidImage>(withDictionary.Bytes(), QStringLiteral("Invalid stream format"));
}

TEST_F(StorageTest, TypedTableRefusesItemsOfAnotherClass) {
    // Fields of a TTestItemTable holding one item.
    QByteArray table = Hex("0400 00000000 FFFFFF7F 0400 01000000 01");
    QByteArray holder = Hex("00 00"); // no owned item, no link
    // A holder as an instance of the table's item class, and as an object record.
    QByteArray asInstance = TBytes().Raw(table).Short("TTestHolder").Byte(1).Raw(holder).Bytes();
    QByteArray asRecord = TBytes().Raw(table).Short("").Word(2).Word(0xFFFF).Byte(1).Raw(holder).Bytes();
    // In the first body the holder comes under its own class name as an instance; in the second an
    // empty name is followed by a full record of class 2. Both must be refused.
    for (const QByteArray& body : {asInstance, asRecord}) {
        ExpectLoadFails<EInvalidImage>(
            OneRootFile(0xFFFF, body, {"TTestItemTable", "TBaseTable", "TTestHolder"}),
            QStringLiteral("Invalid stream format"));
    }
}

TEST_F(StorageTest, FormatVersionOneUsesTwoByteReferences) {
    // A root table of two items; the first refers to the second, whose record comes later.
    auto build = [](uint16_t version) {
        TBytes b;
        // Version 0 records have no present byte; versions 1 and up write one.
        auto present = [&] {
            if (version >= 1)
                b.Byte(1);
        };
        b.Raw("LCP").Word(version).Long(0);
        b.Word(0).Word(0xFFFF);
        present();
        b.Raw(Hex("0400 00000000 FFFFFF7F 0400 02000000 01 00"));
        b.Word(3).Word(0xFFFF);
        present();
        // In these versions a partner is a plain two-byte reference index, not the flag byte and
        // long of version 2.
        b.Long(10).Long(3).Raw("ten").Word(0);         // partner: reference 0
        b.Word(3).Word(0).Byte(1);                     // the record that reference 0 names
        b.Long(20).Long(6).Raw("twenty").Word(0xFFFF); // no partner
        b.PatchLong(5, int32_t(b.Size()));
        b.Word(4)
            .Word(0)
            .Short("TMultiObjectTable")
            .Word(2)
            .Short("TBaseTable")
            .Word(1)
            .Short("TObjectTable");
        b.Word(2).Short("TTestItem");
        // One reference entry of class 3, TTestItem.
        b.Word(1).Word(3);
        return b.Bytes();
    };
    for (uint16_t version : {0, 1}) {
        SCOPED_TRACE(version);
        auto root = LoadObjectFileAs<TMultiObjectTable>(Dir.WriteFile("old.lcp", build(version)));
        ASSERT_EQ(root->Count(), 2);
        auto* first = dynamic_cast<TTestItem*>(root->GetItem(0));
        auto* second = dynamic_cast<TTestItem*>(root->GetItem(1));
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->Name, QStringLiteral("ten"));
        EXPECT_EQ(first->Partner, second);
        EXPECT_EQ(second->Value, 20);
        EXPECT_EQ(second->Partner, nullptr);
    }
}

TEST_F(StorageTest, FormatVersionZeroTakesFFFFAsAClassIndex) {
    // In version 0 the FFFF root class index is not null. It is looked up in the empty dictionary
    // at offset 11 (3 + 2 + 4 + 2) and not found.
    QByteArray file = TBytes().Raw("LCP").Word(0).Long(11).Word(0xFFFF).Word(0).Word(0).Bytes();
    ExpectLoadFails<EClassNotFound>(file, QStringLiteral("<unknown>"));
}

TEST_F(StorageTest, ReferenceEntriesMustBeFilledExactlyOnce) {
    // Two records claim reference 0: the instance would have two owners.
    auto twoFillers = [](int records) {
        TBytes b;
        b.Raw("LCP").Word(2).Long(0);
        b.Raw(Hex("0000 FFFF 01 0400 00000000 FFFFFF7F 0400"));
        b.Long(records).Raw(Hex("01 00"));
        // Each record is class 1, reference index 0, present, value i, an empty name and no
        // partner, so every one of them claims reference 0.
        for (int i = 0; i < records; ++i)
            b.Word(1).Word(0).Byte(1).Long(i).Long(0).Byte(0);
        b.PatchLong(5, int32_t(b.Size()));
        b.Word(3).Word(0).Short("TMultiObjectTable").Word(2).Short("TTestItem").Word(2).Short("TBaseTable");
        // The single reference entry, of class 1.
        b.Word(1).Word(1);
        return b.Bytes();
    };
    ExpectLoadFails<EInvalidImage>(twoFillers(2), QStringLiteral("Invalid stream format"));
    // Zero records leave the entry never filled; one record loads.
    ExpectLoadFails<EInvalidImage>(twoFillers(0), QStringLiteral("Invalid stream format"));
    EXPECT_EQ(LoadObjectFileAs<TMultiObjectTable>(Dir.WriteFile("one.lcp", twoFillers(1)))->Count(), 1);
}

TEST_F(StorageTest, DeepNestingFailsCleanly) {
    auto nested = [](int depth) {
        TBytes b;
        b.Raw("LCP").Word(2).Long(0);
        // Each level is a table with count 1 except the innermost with 0, so depth tables nest
        // inside one another.
        for (int level = 0; level < depth; ++level)
            b.Raw(Hex("0000 FFFF 01 0400 00000000 FFFFFF7F 0400"))
                .Long(level + 1 < depth ? 1 : 0)
                .Raw(Hex("01 00"));
        b.PatchLong(5, int32_t(b.Size()));
        b.Word(2).Word(0).Short("TMultiObjectTable").Word(2).Short("TBaseTable").Word(0);
        return b.Bytes();
    };
    auto shallow = LoadObjectFileAs<TMultiObjectTable>(Dir.WriteFile("shallow.lcp", nested(40)));
    EXPECT_EQ(shallow->Count(), 1);
    // 100000 levels must end in EInvalidImage, not a crash.
    ExpectLoadFails<EInvalidImage>(nested(100000), QStringLiteral("Invalid stream format"));
}

TEST_F(StorageTest, NonOwningTableWithItemsIsRefused) {
    TMultiObjectTable table;
    table.Add(std::make_unique<TTestItem>(1, QString()));
    QString path = Save(&table);
    QByteArray bytes = Dir.ReadFile(QStringLiteral("file.lcp"));
    // Offset 30 holds the same 01 00 pair found there in the 84-byte empty-table file. Clearing
    // its first byte makes the table one that does not own its objects, which must be refused when
    // it has items.
    ASSERT_EQ(bytes.mid(30, 2), Hex("01 00"));
    bytes[30] = 0;
    ExpectLoadFails<EInvalidImage>(bytes, QStringLiteral("Invalid stream format"));
}

TEST_F(StorageTest, CloneCopiesThroughAssign) {
    // Cloning null gives null.
    EXPECT_EQ(CloneObject(nullptr), nullptr);
    TTestItem item(5, QStringLiteral("five"));
    auto copy = CloneObjectAs(&item);
    EXPECT_EQ(copy->Value, 5);
    EXPECT_EQ(copy->Name, QStringLiteral("five"));

    TTestHolder holder; // no AssignTo of its own
    holder.Owned = std::make_unique<TTestItem>(1, QString());
    // Without an AssignTo of its own nothing is copied: the clone has the same class and leaves
    // Owned empty.
    auto empty = CloneObject(&holder);
    ASSERT_TRUE(dynamic_cast<TTestHolder*>(empty.get()));
    EXPECT_EQ(static_cast<TTestHolder*>(empty.get())->Owned, nullptr);

    auto tree = SampleTree();
    auto treeCopy = CloneObjectAs(tree.get());
    ASSERT_EQ(treeCopy->Count(), 4);
    // The tree copy holds new objects, not the source's.
    EXPECT_NE(treeCopy->GetItem(0), tree->GetItem(0));
    EXPECT_EQ(static_cast<TTestItem*>(treeCopy->GetItem(0))->Value, 10);
}

} // namespace
