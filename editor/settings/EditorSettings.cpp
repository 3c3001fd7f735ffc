/*
 * Reads and writes the settings file through one shared field list. WindowFields walks the same
 * sections and keys whether the section factory gives it readers or writers, so the read order and
 * the write order stay the same. The drive folder and the address book are plain strings handled
 * outside the list, and the link sections are only ever read.
 */
#include "editor/settings/EditorSettings.h"

#include "editor/settings/SettingsSection.h"
#include "foundation/dialogs/LastUsed.h"
#include "foundation/utilities/FileNameRoutines.h"
#include "foundation/utilities/NumberRoutines.h"
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/Drives.h"
#include "platform/ini/MemIniFile.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/UserFolders.h"

#include <algorithm>
#include <functional>

#include <QRegularExpression>

namespace brevanto {

namespace {

const QString SCDDrive = QStringLiteral("CD Drive");
const QString SDriveLetter = QStringLiteral("Drive Letter");
const QString SCategories = QStringLiteral("Categories");
const QString SToolPrograms = QStringLiteral("Tool Programs");
const QString SHelpLinks = QStringLiteral("Help Links");
const QString SAddressBook = QStringLiteral("Address Book");
const QString SLocation = QStringLiteral("Location");

// Each call reads or writes one key, depending on how s was made. Grid Size is bounded to
// 0..GridSizeCount - 1, the range the grid tables are indexed by.
void ViewFields(TSettingsSection& s, TViewSettings& v) {
    s.Boolean(QStringLiteral("Grid On"), v.GridOn);
    s.Boolean(QStringLiteral("Grid Snap To"), v.GridSnapTo);
    s.Integer(QStringLiteral("Grid Size"), v.GridSizeIndex, 0, GridSizeCount - 1);
    s.Boolean(QStringLiteral("Rulers On"), v.RulersOn);
    s.Boolean(QStringLiteral("Field Object Areas On"), v.FieldObjectAreasOn);
}

// The sections the main window keeps after the object defaults, except the drive
// folder, whose value needs more than a field's check.
void WindowFields(const std::function<TSettingsSection(const QString&)>& section, TEditorSettings& e,
                  const std::function<void()>& driveSection) {
    TSettingsSection view = section(QStringLiteral("View"));
    ViewFields(view, e.View);
    TSettingsSection options = section(QStringLiteral("Options"));
    options.Integer(QStringLiteral("AutoSave"), e.AutoSaveInterval, 0);
    // Runs between Options and Speech so the drive section keeps its place in the written order.
    driveSection();
    TSettingsSection speech = section(QStringLiteral("Speech"));
    speech.Boolean(QStringLiteral("Initialized"), e.SpeechInitialized);
}

// A drive as older settings name it ("D", "D:", "D:\"): no folder here.
bool IsBareDriveLetter(const QString& value) {
    // One letter, then optionally a colon and one backslash or slash. "D", "d:" and "D:/" match;
    // "D:\x" and "DD" do not. The pattern is static, so it is compiled once.
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z](:[\\\\/]?)?$"));
    return driveLetter.match(value).hasMatch();
}

// The drive folder as stored, or defaultFolder when the value names no folder.
QString DriveFolderFromStored(const QString& stored, const QString& defaultFolder) {
    const QString value = stored.trimmed();
    if (value.isEmpty() || IsBareDriveLetter(value))
        return defaultFolder;
    const QString folder = LocalPathFromStored(value);
    // Only a path beginning with PathDelim is taken; any other result falls back to defaultFolder
    // as well.
    return folder.startsWith(PathDelim) ? folder : defaultFolder;
}

TLinkEntry LinkEntryFromValue(const QString& value) {
    // Splits at the first ';' only. "Docs;a;b" gives caption "Docs" and target "a;b", and ";x"
    // gives an empty caption.
    const qsizetype semicolon = value.indexOf(u';');
    if (semicolon < 0)
        return TLinkEntry{QString(), value};
    return TLinkEntry{value.left(semicolon), value.mid(semicolon + 1)};
}

} // namespace

int GridSpacingOf(int gridSizeIndex, int pixelsPerInch, bool metric) {
    // Out-of-range indexes are clamped, so 9 uses index 5. Without metric, 96 ppi at index 3 gives
    // 96 / 4 = 24; integer division drops remainders, so 100 ppi at index 0 gives 3.
    const int index = std::clamp(gridSizeIndex, 0, GridSizeCount - 1);
    if (metric)
        return static_cast<int>(RoundHalfAway(MMToInch(GridMillimetres[index]) * pixelsPerInch));
    return pixelsPerInch / GridDivisors[index];
}

QString EditorIniFileName() {
    const QString name = ExtractFileName(ForceExtension(ProgramFileName, QStringLiteral(".INI")));
    return SeededUserFile(UserConfigFolder(), name, ProgramDir);
}

TEditorSettings ReadEditorSettings(const TCustomIniFile& ini, const QString& defaultCDDrive) {
    TEditorSettings settings;
    settings.Defaults = ReadObjectDefaults(ini);
    WindowFields([&](const QString& name) { return TSettingsSection::Reader(ini, name); }, settings,
                 [&] {
                     // The key is read as a plain string and checked here, so a bare drive letter
                     // left by older settings falls back to defaultCDDrive.
                     settings.CDDrive = DriveFolderFromStored(
                         ini.ReadString(SCDDrive, SDriveLetter, QString()), defaultCDDrive);
                 });
    settings.AddressBook = LocalPathFromStored(ini.ReadString(SAddressBook, SLocation, QString()));
    // Only the values are kept; the key names in link sections are dropped.
    settings.ToolPrograms = ReadLinkEntries(ini, SToolPrograms);
    settings.HelpLinks = ReadLinkEntries(ini, SHelpLinks);
    return settings;
}

void WriteEditorSettings(TCustomIniFile& ini, const TEditorSettings& settings) {
    WriteObjectDefaults(ini, settings.Defaults);
    // The field lists take the settings by reference; the writer only reads them.
    TEditorSettings written = settings;
    WindowFields([&](const QString& name) { return TSettingsSection::Writer(ini, name); }, written,
                 [&] { ini.WriteString(SCDDrive, SDriveLetter, written.CDDrive); });
    ini.WriteString(SAddressBook, SLocation, settings.AddressBook);
}

TEditorSettings LoadEditorSettings(const QString& iniFileName, TLastUsed& lastUsed) {
    const TMemIniFile ini(iniFileName);
    // FindCDROMDrive runs on every load, even when the file already names a drive folder.
    TEditorSettings settings = ReadEditorSettings(ini, FindCDROMDrive());
    lastUsed.SetIniFile(iniFileName);
    lastUsed.LoadFromIni();
    return settings;
}

void SaveEditorSettings(const QString& iniFileName, const TEditorSettings& settings) {
    // Every key is changed in memory and the file replaced once: a failed save
    // leaves the file as it was, not half written.
    TMemIniFile ini(iniFileName);
    WriteEditorSettings(ini, settings);
    ini.UpdateFile();
}

void SaveAddressBookSetting(const QString& iniFileName, const QString& location) {
    // Only this key changes; the in-memory copy carries the file's other sections through to
    // UpdateFile.
    TMemIniFile ini(iniFileName);
    ini.WriteString(SAddressBook, SLocation, location);
    ini.UpdateFile();
}

QList<bool> ReadCategoryChecks(const TCustomIniFile& ini, int count) {
    QList<bool> checks;
    for (int i = 0; i < count; ++i)
        checks.append(ini.ReadBool(SCategories, QStringLiteral("Item%1").arg(i), true));
    return checks;
}

void WriteCategoryChecks(TCustomIniFile& ini, const QList<bool>& checks) {
    // Writes exactly as many keys as the list holds; higher-numbered keys already in the file are
    // left as they are.
    for (qsizetype i = 0; i < checks.size(); ++i)
        ini.WriteBool(SCategories, QStringLiteral("Item%1").arg(i), checks[i]);
}

QList<TLinkEntry> ReadLinkEntries(const TCustomIniFile& ini, const QString& section) {
    QList<TLinkEntry> entries;
    for (const QString& key : ini.ReadSection(section))
        entries.append(LinkEntryFromValue(ini.ReadString(section, key, QString())));
    return entries;
}

} // namespace brevanto
