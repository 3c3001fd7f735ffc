/*
 * Tests the editor's settings file: ReadEditorSettings turns an ini file into a TEditorSettings,
 * putting a key's default in place of a missing, non-numeric or out-of-range value, and
 * WriteEditorSettings writes that record back key by key. Most tests go through that round trip in
 * memory. They write values into one TMemIniFile, read it, write the result into a second one, and
 * compare the strings found there with the SettingsKeys table. SaveEditorSettings,
 * LoadEditorSettings and SaveAddressBookSetting are checked on disk, where a failed save must
 * leave the old file and no other file in the folder. The category checks and the grid spacing are
 * tested on their own.
 */
#include "editor/settings/EditorSettings.h"

#include "foundation/dialogs/LastUsed.h"
#include "platform/ini/MemIniFile.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/DiskFull.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

namespace brevanto {

namespace {

// Each test makes its own TempDir, so this name under it starts out as a file that does not exist,
// which is how the missing-file tests get a reader that sees no key at all.
const QString SettingsName = QStringLiteral("brevanto.INI");
// Passed to ReadEditorSettings as the CD folder to use when the file holds none or an unusable
// one. The table's default for Drive Letter is this same text, which is why the round-trip tests
// expect it there.
const QString NoDiscFolder = QStringLiteral("/media/cdrom");

// Every key the editor writes, in the order it writes them, with its default and
// another value the key can hold.
struct TSettingsKey {
    const char* Section;
    const char* Key;
    // Expected after a round trip when the key is missing or unusable; an empty default still
    // counts as written, so it must not come back as "<missing>".
    const char* Default;
    // Differs from Default, so a reader that ignored the key and fell back to the default would
    // fail EveryKeyKeepsItsValueThroughReadAndWrite.
    const char* Other;
};

// Order matters: WritesSectionsAndKeysInTheirOrder derives the section order (by first appearance)
// and each section's key order from this table. The last Location holds non-Latin letters,
// checking that a path survives both the read and the write.
const TSettingsKey SettingsKeys[] = {
    {"Default Headline", "Center Horizontally", "0", "1"},
    {"Default Headline", "Center Vertically", "0", "1"},
    {"Default Headline", "Text Direction", "0", "3"},
    {"Default Headline", "Font Name", "Arial", "Times New Roman"},
    {"Default Headline", "Font Size", "20", "300"},
    {"Default Headline", "Font Color", "0", "255"},
    {"Default Headline", "Font Style", "0", "5"},
    {"Default Headline", "Justification", "2", "1"},
    {"Default Headline", "Graduate From Color", "0", "16711680"},
    {"Default Headline", "Graduate To Color", "0", "65280"},
    {"Default Headline", "Graduate Style", "0", "2"},
    {"Default Headline", "Texture File", "", "Marble.bmp"},
    {"Default Headline", "Texture", "0", "1"},
    {"Default Headline", "Highlight Depth", "0", "7"},
    {"Default Headline", "Highlight Style", "0", "2"},
    {"Default Headline", "Highlight Color", "0", "8421504"},
    {"Default Headline", "Highlight Direction", "0", "8"},
    {"Default Headline", "Shadow Style", "0", "1"},
    {"Default Headline", "Shadow Depth", "0", "4"},
    {"Default Headline", "Shadow Color", "0", "12632256"},
    {"Default Headline", "Shadow Direction", "0", "4"},
    {"Default Headline", "Background Color", "0", "16777215"},
    {"Default Headline", "Background From Color", "0", "255"},
    {"Default Headline", "Background To Color", "0", "16711935"},
    {"Default Headline", "Background Direction", "0", "1"},
    {"Default Headline", "Background Texture File", "", "Paper.jpg"},
    {"Default Headline", "Background Style", "0", "3"},
    {"Default Headline", "Border Size", "0", "2"},
    {"Default Headline", "Border Color", "0", "128"},
    {"Default Headline", "Delete Blank Lines", "0", "1"},
    {"Default Text", "Center Horizontally", "0", "1"},
    {"Default Text", "Center Vertically", "0", "1"},
    {"Default Text", "Transparent", "0", "1"},
    {"Default Line", "Color", "0", "9"},
    {"Default Line", "Style", "0", "4"},
    {"Default Line", "Size", "1", "255"},
    {"Default Line", "Center Horizontally", "0", "1"},
    {"Default Line", "Center Vertically", "0", "1"},
    {"Default Rectangle", "Color", "15", "12"},
    {"Default Rectangle", "Clear", "0", "1"},
    {"Default Rectangle", "Border Color", "0", "15"},
    {"Default Rectangle", "Border Size", "1", "0"},
    {"Default Rectangle", "Center Horizontally", "0", "1"},
    {"Default Rectangle", "Center Vertically", "0", "1"},
    {"Default Rounded Rectangle", "Color", "15", "11"},
    {"Default Rounded Rectangle", "Clear", "0", "1"},
    {"Default Rounded Rectangle", "Border Color", "0", "14"},
    {"Default Rounded Rectangle", "Border Size", "1", "3"},
    {"Default Rounded Rectangle", "Center Horizontally", "0", "1"},
    {"Default Rounded Rectangle", "Center Vertically", "0", "1"},
    {"Default Ellipse", "Color", "15", "10"},
    {"Default Ellipse", "Clear", "0", "1"},
    {"Default Ellipse", "Border Color", "0", "13"},
    {"Default Ellipse", "Border Size", "1", "4"},
    {"Default Ellipse", "Center Horizontally", "0", "1"},
    {"Default Ellipse", "Center Vertically", "0", "1"},
    {"Default Bar Code", "Center Horizontally", "0", "1"},
    {"Default Bar Code", "Center Vertically", "0", "1"},
    {"Default Bar Code", "Bar Code Type", "0", "5"},
    {"Default Bar Code", "Show Text", "1", "0"},
    {"Default Comb", "Center Horizontally", "0", "1"},
    {"Default Comb", "Center Vertically", "0", "1"},
    {"Default Comb", "Color", "15", "3"},
    {"Default Comb", "Clear", "1", "0"},
    {"Default Comb", "Border Color", "0", "4"},
    {"Default Comb", "Border Size", "1", "6"},
    {"Default Comb", "Comb Edge", "1", "0"},
    {"Default Comb", "Comb Style", "0", "3"},
    {"Default Comb", "Spaces", "5", "100"},
    {"Default Grid", "Center Horizontally", "0", "1"},
    {"Default Grid", "Center Vertically", "0", "1"},
    {"Default Grid", "Color", "16777215", "65535"},
    {"Default Grid", "Line Color", "0", "255"},
    {"Default Grid", "Line Width", "1", "10"},
    {"Default Grid", "Columns", "4", "50"},
    {"Default Grid", "Rows", "4", "1"},
    {"Default Grid", "Font Name", "Arial", "Courier New"},
    {"Default Grid", "Font Size", "10", "72"},
    {"Default Grid", "Font Color", "0", "128"},
    {"Default Grid", "Font Style", "0", "15"},
    {"Default Grid", "Justification", "2", "0"},
    {"Default Field", "Center Horizontally", "0", "1"},
    {"Default Field", "Center Vertically", "0", "1"},
    {"Default Field", "Color", "15", "7"},
    {"Default Field", "Clear", "1", "0"},
    {"Default Field", "Border Color", "0", "2"},
    {"Default Field", "Border Size", "0", "3"},
    {"Default Field", "Justification", "3", "1"},
    {"Default Field", "Font Name", "Arial", "Verdana"},
    {"Default Field", "Font Size", "12", "-16"},
    {"Default Field", "Font Color", "0", "32768"},
    {"Default Field", "Font Style", "0", "8"},
    {"Default Field", "Decimal Places", "2", "10"},
    {"Default Field", "Required", "0", "1"},
    {"Default Picture", "Center Horizontally", "0", "1"},
    {"Default Picture", "Center Vertically", "0", "1"},
    {"View", "Grid On", "0", "1"},
    {"View", "Grid Snap To", "0", "1"},
    {"View", "Grid Size", "3", "5"},
    {"View", "Rulers On", "1", "0"},
    {"View", "Field Object Areas On", "1", "0"},
    {"Options", "AutoSave", "60000", "30000"},
    {"CD Drive", "Drive Letter", "/media/cdrom", "/mnt/disc"},
    {"Speech", "Initialized", "0", "1"},
    {"Address Book", "Location", "", "/home/ann/Kontakte/Ærø Контакты.vcf"},
};

// Reads the table's literals as UTF-8, so the Address Book path with its non-ASCII letters
// compares equal to what the reader returns.
QString SettingsText(const char* text) {
    return QString::fromUtf8(text);
}

// The settings read from ini and written into a new file, as that file holds them.
std::unique_ptr<TMemIniFile> RewrittenSettings(const TCustomIniFile& ini, const TempDir& dir) {
    // Going through a TEditorSettings instead of copying ini means a key survives only if the
    // reader keeps it in a field and the writer writes that field back.
    auto written = std::make_unique<TMemIniFile>(dir.File(QStringLiteral("written.INI")));
    WriteEditorSettings(*written, ReadEditorSettings(ini, NoDiscFolder));
    return written;
}

// The value of each key after a file holding value at key went through the reader.
QString ReadBack(const TSettingsKey& setting, const QString& value, const TempDir& dir) {
    // A fresh in-memory file holding just this one key, so every other key falls to its default
    // and cannot hide the result.
    TMemIniFile ini(dir.File(QStringLiteral("given.INI")));
    ini.WriteString(SettingsText(setting.Section), SettingsText(setting.Key), value);
    // "<missing>" tells a key the writer dropped apart from one it wrote with an empty value.
    return RewrittenSettings(ini, dir)->ReadString(SettingsText(setting.Section), SettingsText(setting.Key),
                                                   QStringLiteral("<missing>"));
}

// A settings file (in memory) holding every key's other value.
std::unique_ptr<TMemIniFile> FileOfOtherValues(const TempDir& dir) {
    // Every key is set to its Other value at once, so every field differs from its default in the
    // same file.
    auto given = std::make_unique<TMemIniFile>(dir.File(QStringLiteral("given.INI")));
    for (const TSettingsKey& setting : SettingsKeys)
        given->WriteString(SettingsText(setting.Section), SettingsText(setting.Key),
                           SettingsText(setting.Other));
    return given;
}

TEST(EditorSettings, MissingFileGivesEveryDefault) {
    TempDir dir;
    const TMemIniFile missing(dir.File(SettingsName));
    // The reader finds no key at all, yet the writer must still write every key, each with its
    // default.
    const auto written = RewrittenSettings(missing, dir);
    for (const TSettingsKey& setting : SettingsKeys) {
        SCOPED_TRACE(setting.Key);
        EXPECT_EQ(written->ReadString(SettingsText(setting.Section), SettingsText(setting.Key),
                                      QStringLiteral("<missing>")),
                  SettingsText(setting.Default))
            << setting.Section;
    }
}

TEST(EditorSettings, MissingFileGivesTheViewAndTimerOfAFirstStart) {
    TempDir dir;
    // Checks the fields themselves rather than the written text; the empty link lists come from
    // the absent Tool Programs and Help Links sections.
    const TEditorSettings settings = ReadEditorSettings(TMemIniFile(dir.File(SettingsName)), NoDiscFolder);
    EXPECT_FALSE(settings.View.GridOn);
    EXPECT_FALSE(settings.View.GridSnapTo);
    EXPECT_TRUE(settings.View.RulersOn);
    EXPECT_TRUE(settings.View.FieldObjectAreasOn);
    EXPECT_EQ(settings.View.GridSizeIndex, 3);
    EXPECT_EQ(settings.AutoSaveInterval, 60000);
    EXPECT_EQ(settings.CDDrive, NoDiscFolder);
    EXPECT_FALSE(settings.SpeechInitialized);
    EXPECT_TRUE(settings.ToolPrograms.isEmpty());
    EXPECT_TRUE(settings.HelpLinks.isEmpty());
}

TEST(EditorSettings, WritesSectionsAndKeysInTheirOrder) {
    TempDir dir;
    // Default settings are saved, so ReadSections must equal exactly the table's sections: any
    // extra section the writer added would fail the comparison.
    SaveEditorSettings(dir.File(SettingsName), TEditorSettings());
    QStringList sections;
    QHash<QString, QStringList> keys;
    for (const TSettingsKey& setting : SettingsKeys) {
        // Sections are collected by first appearance, keys per section in table order.
        if (!sections.contains(SettingsText(setting.Section)))
            sections.append(SettingsText(setting.Section));
        keys[SettingsText(setting.Section)].append(SettingsText(setting.Key));
    }
    const TMemIniFile saved(dir.File(SettingsName));
    EXPECT_EQ(saved.ReadSections(), sections);
    for (const QString& section : sections)
        EXPECT_EQ(saved.ReadSection(section), keys[section]) << section.toStdString();
}

TEST(EditorSettings, EveryKeyKeepsItsValueThroughReadAndWrite) {
    TempDir dir;
    const auto given = FileOfOtherValues(dir);
    const auto written = RewrittenSettings(*given, dir);
    for (const TSettingsKey& setting : SettingsKeys) {
        SCOPED_TRACE(setting.Key);
        EXPECT_EQ(written->ReadString(SettingsText(setting.Section), SettingsText(setting.Key), QString()),
                  SettingsText(setting.Other))
            << setting.Section;
    }
}

TEST(EditorSettings, FieldsHoldTheValuesTheirKeysName) {
    TempDir dir;
    const auto given = FileOfOtherValues(dir);
    // Read directly, to check how a text value becomes a typed field rather than only that it
    // comes back as the same text.
    const TEditorSettings settings = ReadEditorSettings(*given, NoDiscFolder);
    const THeadlineDefaults& headline = settings.Defaults.Headline;
    EXPECT_EQ(headline.FontSize, 300);
    EXPECT_EQ(headline.BackgroundFromColor, 255);
    EXPECT_EQ(headline.BackgroundToColor, 16711935);
    // Font Style 5 has bits 0 and 2 set, which the reader turns into bold and underline.
    EXPECT_EQ(headline.FontStyle, (TFontStyles{fsBold, fsUnderline}));
    // Border() packs the border size into the high byte and the border color into the low one:
    // Rectangle has size 0 and color 15, giving 0x000F; Comb has size 6 and color 4, giving
    // 0x0604.
    EXPECT_EQ(settings.Defaults.Rectangle.Border(), 0x000F);
    EXPECT_EQ(settings.Defaults.Comb.Border(), 0x0604);
    // A negative field font size is kept as it is, not replaced by the default.
    EXPECT_EQ(settings.Defaults.Field.FontSize, -16);
    EXPECT_EQ(settings.View.GridSizeIndex, 5);
    EXPECT_EQ(settings.AutoSaveInterval, 30000);
    EXPECT_EQ(settings.CDDrive, QStringLiteral("/mnt/disc"));
    EXPECT_TRUE(settings.SpeechInitialized);
    EXPECT_EQ(settings.AddressBook, QStringLiteral("/home/ann/Kontakte/Ærø Контакты.vcf"));
}

TEST(EditorSettings, ValuesThatAreNotNumbersGiveTheDefault) {
    TempDir dir;
    for (const TSettingsKey& setting : SettingsKeys) {
        // Only keys whose default starts with a digit are read as numbers; text keys such as Font
        // Name or Drive Letter are skipped.
        const bool numeric =
            !SettingsText(setting.Default).isEmpty() && SettingsText(setting.Default).front().isDigit();
        if (!numeric)
            continue;
        // An empty value, a word, digits followed by letters, and a number beyond the 32-bit range
        // must each give the default, not 0 and not a partial parse such as 12.
        for (const char* garbage : {"", "yes", "12abc", "99999999999"}) {
            SCOPED_TRACE(garbage);
            EXPECT_EQ(ReadBack(setting, SettingsText(garbage), dir), SettingsText(setting.Default))
                << setting.Section << "/" << setting.Key;
        }
    }
}

// Values the fields cannot hold: bytes outside 0..255, enumerations past their
// last value, 16-bit values outside their range, grid sizes outside 0..5, drive
// folders that name no folder.
struct TOutOfRange {
    const char* Section;
    const char* Key;
    const char* Value;
};

// Some entries sit one step past an edge: Font Size 32768 and -32769 lie just outside 16 bits, and
// Text Direction is tried both past its last value (4) and past a byte (300). "E:\" still names no
// absolute folder once its backslash is read as a slash.
const TOutOfRange OutOfRangeValues[] = {
    {"Default Headline", "Text Direction", "300"},
    {"Default Headline", "Text Direction", "4"},
    {"Default Headline", "Font Size", "32768"},
    {"Default Headline", "Font Size", "-32769"},
    {"Default Headline", "Font Style", "16"},
    {"Default Headline", "Justification", "3"},
    {"Default Headline", "Graduate Style", "3"},
    {"Default Headline", "Highlight Style", "3"},
    {"Default Headline", "Highlight Direction", "9"},
    {"Default Headline", "Shadow Direction", "-1"},
    {"Default Headline", "Background Direction", "2"},
    {"Default Headline", "Background Style", "4"},
    {"Default Line", "Color", "16"},
    {"Default Line", "Style", "5"},
    {"Default Line", "Size", "256"},
    {"Default Rectangle", "Color", "255"},
    {"Default Ellipse", "Border Size", "-1"},
    {"Default Bar Code", "Bar Code Type", "6"},
    {"Default Comb", "Comb Style", "4"},
    {"Default Comb", "Spaces", "1000"},
    {"Default Grid", "Columns", "0"},
    {"Default Grid", "Rows", "51"},
    {"Default Grid", "Justification", "3"},
    {"Default Field", "Border Color", "16"},
    {"Default Field", "Justification", "256"},
    {"Default Field", "Decimal Places", "-2"},
    {"View", "Grid Size", "6"},
    {"View", "Grid Size", "-1"},
    {"Options", "AutoSave", "-60000"},
    {"CD Drive", "Drive Letter", ""},
    {"CD Drive", "Drive Letter", "   "},
    {"CD Drive", "Drive Letter", "D"},
    {"CD Drive", "Drive Letter", "E:\\"},
    {"CD Drive", "Drive Letter", "relative/folder"},
};

// Finds the table row for an out-of-range entry so its default is known; an entry naming a key not
// in SettingsKeys throws, which fails the test instead of comparing against nothing.
const TSettingsKey& SettingsKeyOf(const TOutOfRange& value) {
    for (const TSettingsKey& setting : SettingsKeys) {
        if (SettingsText(setting.Section) == SettingsText(value.Section) &&
            SettingsText(setting.Key) == SettingsText(value.Key))
            return setting;
    }
    throw std::logic_error("no such key");
}

TEST(EditorSettings, ValuesTheFieldCannotHoldGiveTheDefault) {
    TempDir dir;
    for (const TOutOfRange& value : OutOfRangeValues) {
        SCOPED_TRACE(std::string(value.Section) + "/" + value.Key + "=" + value.Value);
        const TSettingsKey& setting = SettingsKeyOf(value);
        // Each value goes through ReadBack alone, so a value the reader wrongly accepted would
        // show up in place of the default.
        EXPECT_EQ(ReadBack(setting, SettingsText(value.Value), dir), SettingsText(setting.Default));
    }
}

TEST(EditorSettings, DriveFolderOfAnOlderFileIsReadInLocalForm) {
    TempDir dir;
    TMemIniFile ini(dir.File(SettingsName));
    ini.WriteString(QStringLiteral("CD Drive"), QStringLiteral("Drive Letter"),
                    QStringLiteral("\\media\\disc"));
    // Backslashes from an older file become slashes: \media\disc is read as /media/disc.
    EXPECT_EQ(ReadEditorSettings(ini, NoDiscFolder).CDDrive, QStringLiteral("/media/disc"));
    // With no file and an empty fallback the folder stays empty, although an empty Drive Letter
    // read from a file is replaced by the fallback.
    EXPECT_EQ(ReadEditorSettings(TMemIniFile(dir.File(QStringLiteral("none.INI"))), QString()).CDDrive,
              QString());
}

TEST(EditorSettings, AddressBookOfAnOlderFileIsReadInLocalForm) {
    TempDir dir;
    TMemIniFile ini(dir.File(SettingsName));
    ini.WriteString(QStringLiteral("Address Book"), QStringLiteral("Location"),
                    QStringLiteral("C:\\Users\\ann\\Contacts"));
    // The drive prefix is dropped and the backslashes turned: C:\Users\ann\Contacts becomes
    // /Users/ann/Contacts.
    EXPECT_EQ(ReadEditorSettings(ini, NoDiscFolder).AddressBook, QStringLiteral("/Users/ann/Contacts"));
}

// The choice is written at once, beside what the file holds, and read back by
// the next start.
TEST(EditorSettings, TheAddressBookChosenIsWrittenAtOnce) {
    TempDir dir;
    // The file already holds Grid On and an older Location; SaveAddressBookSetting must change
    // only Location and keep Grid On.
    const QString path = dir.WriteFile(SettingsName, "[View]\nGrid On=1\n[Address Book]\nLocation=/old.vcf\n");
    SaveAddressBookSetting(path, QStringLiteral("/home/ann/Contacts"));
    TLastUsed lastUsed;
    const TEditorSettings settings = LoadEditorSettings(path, lastUsed);
    EXPECT_EQ(settings.AddressBook, QStringLiteral("/home/ann/Contacts"));
    EXPECT_TRUE(settings.View.GridOn);
    // No backup or temporary file may be left beside the settings file.
    EXPECT_EQ(FolderEntries(dir.Path()), QStringList{SettingsName});
}

TEST(EditorSettings, SaveKeepsTheFileOtherWritersUse) {
    TempDir dir;
    const QString path = dir.WriteFile(SettingsName, "[Last Files Used]\nFile 0=/home/a/Card.DTP\n"
                                                     "[Preset0]\nName=Bold\n[View]\nGrid On=1\n");
    TEditorSettings settings;
    settings.View.GridOn = false;
    // Sections the settings record does not know, Last Files Used and Preset0, must be kept and
    // stay ahead of View, whose Grid On is rewritten to 0.
    SaveEditorSettings(path, settings);
    const TMemIniFile saved(path);
    EXPECT_EQ(
        saved.ReadSections().mid(0, 3),
        (QStringList{QStringLiteral("Last Files Used"), QStringLiteral("Preset0"), QStringLiteral("View")}));
    EXPECT_EQ(saved.ReadString(QStringLiteral("Preset0"), QStringLiteral("Name"), QString()),
              QStringLiteral("Bold"));
    EXPECT_FALSE(saved.ReadBool(QStringLiteral("View"), QStringLiteral("Grid On"), true));
    EXPECT_EQ(FolderEntries(dir.Path()), QStringList{SettingsName});
}

TEST(EditorSettings, LoadReadsTheRecentlyUsedFilesToo) {
    TempDir dir;
    const QString path = dir.WriteFile(SettingsName, "[View]\nGrid Size=1\n[Last Files Used]\n"
                                                     "File 0=/home/a/One.DTP\nFile 1=/home/a/Two.DTP\n");
    TLastUsed lastUsed;
    const TEditorSettings settings = LoadEditorSettings(path, lastUsed);
    EXPECT_EQ(settings.View.GridSizeIndex, 1);
    // LoadEditorSettings also points lastUsed at the same path and fills its list from Last Files
    // Used in key order.
    EXPECT_EQ(lastUsed.IniFile(), path);
    EXPECT_EQ(lastUsed.FileNames(),
              (QStringList{QStringLiteral("/home/a/One.DTP"), QStringLiteral("/home/a/Two.DTP")}));
}

TEST(EditorSettings, FailedSaveLeavesThePreviousFile) {
    TempDir dir;
    const QByteArray old = "[View]\nGrid On=1\n";
    const QString path = dir.WriteFile(SettingsName, old);
    {
        // Files may grow no larger than the old file, so writing the fuller defaults fails partway
        // and the save must throw EFCreateError; the braces end the limit before the file is read
        // back.
        FileSizeLimit limit(old.size());
        EXPECT_THROW(SaveEditorSettings(path, TEditorSettings()), EFCreateError);
    }
    // The old bytes are still there and no partly written file is left in the folder.
    EXPECT_EQ(dir.ReadFile(SettingsName), old);
    EXPECT_EQ(FolderEntries(dir.Path()), QStringList{SettingsName});
}

TEST(EditorSettings, SaveIntoAFolderWithoutWritePermissionLeavesThePreviousFile) {
    TempDir dir;
    const QByteArray old = "[View]\nGrid On=1\n";
    const QString path = dir.WriteFile(SettingsName, old);
    // Only the folder loses its write permission; the file keeps its own, yet the save must throw
    // and leave the old bytes. The folder gets 0700 back afterwards so the TempDir can remove its
    // contents.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.Path()).constData(), 0555), 0);
    // Runs unprivileged, since a privileged user would write through the folder's permission bits
    // and the save would not fail.
    RunUnprivileged(dir.Path(), [&] {
        EXPECT_THROW(SaveEditorSettings(path, TEditorSettings()), EFCreateError);
        EXPECT_EQ(dir.ReadFile(SettingsName), old);
    });
    ::chmod(QFile::encodeName(dir.Path()).constData(), 0700);
}

TEST(EditorSettings, LinkSectionsSplitAtTheFirstSemicolonInFileOrder) {
    TempDir dir;
    const QString path =
        dir.WriteFile(SettingsName, "[Tool Programs]\nZeta=Calculator;calc\nalpha=Notes.txt\n"
                                    "[Help Links]\nWeb=Home page;http://example.org/a;b\n");
    // Keys are dropped; each value splits at its first semicolon into a name and a target, so the
    // link keeps its later ;b, a value without a semicolon gets an empty name, and Zeta stays
    // ahead of alpha because file order is kept.
    const TEditorSettings settings = ReadEditorSettings(TMemIniFile(path), NoDiscFolder);
    EXPECT_EQ(settings.ToolPrograms,
              (QList<TLinkEntry>{{QStringLiteral("Calculator"), QStringLiteral("calc")},
                                 {QString(), QStringLiteral("Notes.txt")}}));
    EXPECT_EQ(settings.HelpLinks,
              (QList<TLinkEntry>{{QStringLiteral("Home page"), QStringLiteral("http://example.org/a;b")}}));
    // The program never writes them.
    TMemIniFile written(dir.File(QStringLiteral("written.INI")));
    // Tool Programs and Help Links are only read: written out from the parsed settings, neither
    // section appears.
    WriteEditorSettings(written, settings);
    EXPECT_FALSE(written.SectionExists(QStringLiteral("Tool Programs")));
    EXPECT_FALSE(written.SectionExists(QStringLiteral("Help Links")));
}

TEST(EditorSettings, CategoryChecksDefaultToCheckedAndRoundTrip) {
    TempDir dir;
    TMemIniFile ini(dir.File(SettingsName));
    // With no Categories section each of the three checks asked for is true.
    EXPECT_EQ(ReadCategoryChecks(ini, 3), (QList<bool>{true, true, true}));
    WriteCategoryChecks(ini, {true, false, true});
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Categories")),
              (QStringList{QStringLiteral("Item0"), QStringLiteral("Item1"), QStringLiteral("Item2")}));
    // Asking for four reads Item3, which was never written, as checked; the count asked for
    // decides the list's length.
    EXPECT_EQ(ReadCategoryChecks(ini, 4), (QList<bool>{true, false, true, true}));
}

struct TGridSpacingCase {
    int PixelsPerInch;
    bool Metric;
    // The expected spacing for each grid size index, from 0 to GridSizeCount - 1.
    int Spacings[GridSizeCount];
};

TEST(EditorSettings, GridSpacingIsInScreenPixelsWithoutWrapping) {
    // The inch rows double at each step and end at the pixels per inch themselves. The 384 ppi
    // inch row is four times the 96 row, but the metric one is not (30, not 32), so each spacing
    // is computed from the resolution and not scaled from a 96 ppi value; the largest cases reach
    // 384 and 378, beyond a byte.
    const TGridSpacingCase cases[] = {
        {96, false, {3, 6, 12, 24, 48, 96}},
        {96, true, {8, 19, 38, 57, 76, 94}},
        {384, false, {12, 24, 48, 96, 192, 384}},
        {384, true, {30, 76, 151, 227, 302, 378}},
    };
    for (const TGridSpacingCase& c : cases) {
        for (int index = 0; index < GridSizeCount; ++index) {
            SCOPED_TRACE(QStringLiteral("%1 ppi, metric %2, index %3")
                             .arg(c.PixelsPerInch)
                             .arg(c.Metric)
                             .arg(index)
                             .toStdString());
            EXPECT_EQ(GridSpacingOf(index, c.PixelsPerInch, c.Metric), c.Spacings[index]);
        }
    }
}

} // namespace

} // namespace brevanto
