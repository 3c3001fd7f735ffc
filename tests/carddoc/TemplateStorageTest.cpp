/*
 * Checks how a template catalogue is written to and read from an object file. The tests cover the
 * exact bytes of a stored version-three catalogue, reading back without rereading unchanged files,
 * older stored versions and their category counts, the rejection of unknown versions and damaged
 * entries, and truncated or randomly altered files. TemplateCatalogueBytes builds catalogue files
 * by hand with a chosen table version and template version. LoadCatalogue writes those bytes to
 * Template.dat, loads them and calls Refresh, so the loaded table agrees with the template folder.
 * The damage fixture stores a real catalogue of three templates once and sends altered copies of
 * its bytes through the same path.
 */
#include "carddoc/TemplateTable.h"
#include "foundation/storage/ObjectFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileAge.h"
#include "tests/carddoc/TemplateTestSupport.h"
#include "tests/support/DamageRounds.h"

#include <gtest/gtest.h>
#include <random>

#include <QFileInfo>

namespace {

class TemplateStorageTest : public TemplateTestBase {
protected:
    QString CataloguePath() const { return Dir.File(QStringLiteral("Template.dat")); }

    // Reads the catalogue from bytes and brings it in line with the folder, as
    // the main window does.
    std::unique_ptr<TTemplateTable> LoadCatalogue(const QByteArray& bytes) {
        Dir.WriteFile(QStringLiteral("Template.dat"), bytes);
        // If the load throws, nothing is refreshed and the exception reaches the caller, which the
        // version and damage tests rely on.
        auto loaded = LoadObjectFileAs<TTemplateTable>(CataloguePath());
        loaded->Refresh();
        return loaded;
    }

    // Counts 1, 2, 3, ... for the stored types.
    static std::vector<int16_t> StoredCounts(int stored) {
        // StoredCounts(3) gives {1, 2, 3}; StoredCounts(0) is empty, and one test pads it with
        // zeros.
        std::vector<int16_t> counts;
        for (int i = 0; i < stored; ++i)
            counts.push_back(int16_t(i + 1));
        return counts;
    }
};

QByteArray TemplateHex(const char* hex) {
    return QByteArray::fromHex(hex);
}

TEST_F(TemplateStorageTest, TheCatalogueIsStoredAsVersionThree) {
    WriteTemplate(QStringLiteral("wedding.dtp"), 5, QStringLiteral("Wedding day"));
    TTemplateTable table;
    SaveObjectFile(CataloguePath(), &table);

    // The buffer holds 32 two-byte counts; the low byte of count 5 sits at offset 5 × 2 = 10.
    QByteArray counts(64, '\0');
    counts[10] = 1; // count 5
    const QByteArray expected =
        QByteArray("LCP") + TemplateHex("0200 87000000") // format 2, dictionary at 135
        + TemplateHex("0000 FFFF 01")                    // root: class 0, not referenced, present
        // TBaseTable: delta 4, sorted, unique, not static, no kept capacity,
        // max size, item size 4, one item.
        + TemplateHex("0400 01 01 00 00 FFFFFF7F 0400 01000000") + TemplateHex("01 09") +
        "TTemplate" // TObjectTable: owning, item class
        // The entry: present, description, 2020-05-17 10:30:00, name, type 5.
        + TemplateHex("01 0B") + "Wedding day" + TemplateHex("C053B150") + TemplateHex("0B") + "WEDDING.DTP" +
        TemplateHex("05") +
        counts
        // The class dictionary, then no references.
        + TemplateHex("0400") + TemplateHex("0300 0E") + "TTemplateTable" + TemplateHex("0200 0A") +
        "TBaseTable" + TemplateHex("0100 0C") + "TObjectTable" + TemplateHex("0100 09") + "TTemplate" +
        TemplateHex("0000");
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("Template.dat")).toHex(' '), expected.toHex(' '));
}

TEST_F(TemplateStorageTest, AStoredCatalogueReadsBackAndScansWithoutOpeningUnchangedFiles) {
    WriteTemplate(QStringLiteral("A.DTP"), 0, QStringLiteral("A"));
    WriteTemplate(QStringLiteral("b.dtp"), 19, QStringLiteral("B"));
    WriteTemplate(QStringLiteral("C.DTP"), 31, QString());
    {
        TTemplateTable table;
        SaveObjectFile(CataloguePath(), &table);
    }
    // This clears what construction read and counted, so only the load and Refresh are measured
    // below.
    Read.clear();
    Form->WaitDialogs = 0;
    Form->Repaints = 0;
    auto loaded = LoadObjectFileAs<TTemplateTable>(CataloguePath());
    // Reading only reads; its owner brings it in line, which shows no wait
    // dialog when nothing needs reading.
    loaded->Refresh();
    EXPECT_EQ(Form->WaitDialogs, 0);
    EXPECT_EQ(Form->Repaints, 0);
    EXPECT_TRUE(Read.isEmpty());
    // Names come back upper-cased: the file b.dtp was catalogued as B.DTP.
    EXPECT_EQ(Names(*loaded), QStringList({"A.DTP", "B.DTP", "C.DTP"}));
    EXPECT_EQ(loaded->GetCategoryCount(0), 1);
    EXPECT_EQ(loaded->GetCategoryCount(19), 1);
    EXPECT_EQ(loaded->GetCategoryCount(31), 1);
    // The empty description was stored as "(None)" and reads back that way.
    EXPECT_EQ(loaded->FindTemplate(QStringLiteral("C.DTP"))->Description(), QStringLiteral("(None)"));
    // Nothing changed, so nothing needs writing back.
    EXPECT_FALSE(loaded->Modified());
    loaded->AddTemplate(QStringLiteral("D.DTP"), QStringLiteral("D"), 2);
    EXPECT_TRUE(loaded->Modified());
}

TEST_F(TemplateStorageTest, ReadingACatalogueDropsTheEntriesOfMissingFiles) {
    WriteTemplate(QStringLiteral("A.DTP"), 2, QStringLiteral("A"));
    // The stored date equals the file's age, so Refresh does not read A.DTP again.
    const int32_t date = FileAge(TemplatePath(QStringLiteral("A.DTP")));
    // The stored counts claim one template of type 2 and one of type 4; dropping Z must also bring
    // the type-4 count down to zero.
    auto loaded = LoadCatalogue(TemplateCatalogueBytes(
        3, 1, {{"A", date, "A.DTP", 2, {}}, {"Z", date, "Z.DTP", 4, {}}},
        {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(Read.isEmpty());
    // Dropping an entry is a repair: it runs under the wait dialog.
    EXPECT_EQ(Form->WaitDialogs, 1);
    EXPECT_EQ(Names(*loaded), QStringList({"A.DTP"}));
    EXPECT_EQ(loaded->GetCategoryCount(2), 1);
    EXPECT_EQ(loaded->GetCategoryCount(4), 0);
}

TEST_F(TemplateStorageTest, OlderCataloguesKeepTheCountsOfTheTypesTheyKnew) {
    struct Case {
        uint16_t version;
        int stored;
        int kept;
    };
    // Version 1 stored 27 counts and keeps the first 14; version 2 stored 19 and keeps all 19.
    // With counts 1, 2, 3, ..., type 13 reads 14 under version 1, type 14 reads 0, and every type
    // past the kept ones reads 0.
    for (const Case& c : {Case{1, 27, 14}, Case{2, 19, 19}}) {
        SCOPED_TRACE(c.version);
        auto loaded = LoadCatalogue(TemplateCatalogueBytes(c.version, 1, {}, StoredCounts(c.stored)));
        for (int category = 0; category < CardCategoryCount; ++category)
            EXPECT_EQ(loaded->GetCategoryCount(category), category < c.kept ? category + 1 : 0) << category;
    }
}

TEST_F(TemplateStorageTest, TemplateRecordsOfVersionZeroCarryAStringThatIsDropped) {
    WriteTemplate(QStringLiteral("OLD.DTP"), 3, QStringLiteral("Old"));
    const int32_t date = FileAge(TemplatePath(QStringLiteral("OLD.DTP")));
    std::vector<int16_t> counts = StoredCounts(0);
    // A version-1 catalogue stores 27 counts, so the vector is padded to that length and only type
    // 3 is counted.
    counts.resize(27, 0);
    counts[3] = 1;
    // Template version 0 adds the Dropped string after the name; the type byte after it must still
    // be read as 3.
    auto loaded = LoadCatalogue(
        TemplateCatalogueBytes(1, 0, {{"Old one", date, "OLD.DTP", 3, "C:\\DTP\\OLD.BMP"}}, counts));
    EXPECT_TRUE(Read.isEmpty());
    ASSERT_EQ(loaded->Count(), 1);
    EXPECT_EQ(loaded->GetItem(0)->Description(), QStringLiteral("Old one"));
    EXPECT_EQ(loaded->GetItem(0)->Category(), 3);
    EXPECT_EQ(loaded->GetCategoryCount(3), 1);
}

TEST_F(TemplateStorageTest, VersionZeroAndUnknownVersionsEndSilently) {
    // Table versions 0, 4 and 9 abort the load before any repair runs, so no wait dialog is shown.
    for (uint16_t version : {0, 4, 9}) {
        SCOPED_TRACE(version);
        Form->WaitDialogs = 0;
        EXPECT_THROW(LoadCatalogue(TemplateCatalogueBytes(version, 1, {}, StoredCounts(32))), EAbort);
        EXPECT_EQ(Form->WaitDialogs, 0);
    }
}

TEST_F(TemplateStorageTest, EntriesOutOfOrderAreSortedAndDuplicatesRefused) {
    WriteTemplate(QStringLiteral("A.DTP"), 1, QStringLiteral("A"));
    WriteTemplate(QStringLiteral("B.DTP"), 1, QStringLiteral("B"));
    // Files written with the default moment carry this date, so both entries match their files and
    // neither file is read.
    const int32_t date = DateTimeToFileDate(FirstMoment());
    std::vector<int16_t> counts(32, 0);
    counts[1] = 2;
    auto loaded = LoadCatalogue(
        TemplateCatalogueBytes(3, 1, {{"B", date, "B.DTP", 1, {}}, {"A", date, "A.DTP", 1, {}}}, counts));
    EXPECT_TRUE(Read.isEmpty());
    EXPECT_EQ(Names(*loaded), QStringList({"A.DTP", "B.DTP"}));
    // After sorting, B.DTP sits at index 1, and IndexOfFile finds it by its lower-case name.
    EXPECT_EQ(loaded->IndexOfFile(QStringLiteral("b.dtp")), 1);
    loaded.reset();

    // Two entries for A.DTP break the table's unique rule, so the load fails as a damaged image.
    EXPECT_THROW(LoadCatalogue(TemplateCatalogueBytes(
                     3, 1, {{"A", date, "A.DTP", 1, {}}, {"A2", date, "A.DTP", 1, {}}}, counts)),
                 EInvalidImage);
}

TEST_F(TemplateStorageTest, AStoredTypeWithoutACountOrANameWithAFolderIsDamage) {
    const std::vector<int16_t> counts(32, 0);
    // Types 32 and 255 lie past the 32 stored counts, and ../A.DTP names a file with a folder
    // part; each of these fails the load.
    const std::vector<TStoredTemplate> damaged[] = {
        {{"A", 0, "A.DTP", 32, {}}},
        {{"A", 0, "A.DTP", 255, {}}},
        {{"A", 0, "../A.DTP", 1, {}}},
    };
    for (const auto& entries : damaged) {
        EXPECT_THROW(LoadCatalogue(TemplateCatalogueBytes(3, 1, entries, counts)), EInvalidImage);
    }
}

class TemplateDamageTest : public TemplateStorageTest {
protected:
    void SetUp() override {
        TemplateStorageTest::SetUp();
        // Types 0, 13 and 31 include the lowest and the highest type that has a count.
        WriteTemplate(QStringLiteral("A.DTP"), 0, QStringLiteral("Alpha"));
        WriteTemplate(QStringLiteral("B.DTP"), 13, QStringLiteral("Beta"));
        WriteTemplate(QStringLiteral("C.DTP"), 31, QStringLiteral("Gamma"));
        {
            TTemplateTable table;
            SaveObjectFile(CataloguePath(), &table);
        }
        // Valid holds the catalogue as the table wrote it; every damage test alters copies of
        // these bytes.
        Valid = Dir.ReadFile(QStringLiteral("Template.dat"));
    }

    // Loads bytes as the catalogue: true when it loaded, false when it failed
    // with one of the system's errors. A loaded catalogue agrees with the folder.
    bool LoadDamaged(const QByteArray& bytes) {
        std::unique_ptr<TTemplateTable> loaded;
        try {
            loaded = LoadCatalogue(bytes);
        } catch (const Exception&) {
            return false;
        }
        // Because Refresh compares the catalogue with the folder, a catalogue loaded from damaged
        // bytes must still list exactly the three files.
        EXPECT_EQ(Names(*loaded), QStringList({"A.DTP", "B.DTP", "C.DTP"}));
        for (int32_t i = 0; i < loaded->Count(); ++i)
            EXPECT_LT(loaded->GetItem(i)->Category(), CardCategoryCount);
        // Deleting each entry in turn runs the count bookkeeping over every loaded entry; the loop
        // ends only when each call removes the entry it names.
        while (loaded->Count() > 0)
            loaded->DeleteTemplate(loaded->GetItem(0)->FileName(), 0);
        return true;
    }

    QByteArray Valid;
};

TEST_F(TemplateDamageTest, EveryTruncationFailsCleanly) {
    ASSERT_TRUE(LoadDamaged(Valid));
    // Every listed shorter prefix of the valid bytes must fail, and none may load.
    for (const qsizetype length : TruncationLengths(Valid.size())) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(LoadDamaged(Valid.left(length)));
    }
}

TEST_F(TemplateDamageTest, RandomByteChangesLoadOrFailCleanly) {
    const int rounds = RandomDamageRounds(500);
    // The seeded generator replays the same byte changes for the same seed.
    std::mt19937 random(DamageSeed());
    int loaded = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        loaded += LoadDamaged(WithRandomByteChanges(Valid, random)) ? 1 : 0;
    }
    // Both outcomes must occur: some altered files still load and others fail.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, rounds);
}

} // namespace
