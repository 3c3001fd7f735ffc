#pragma once

#include "editor/settings/ObjectDefaultsSettings.h"

#include <cstdint>

#include <QList>
#include <QString>

class TCustomIniFile;
class TLastUsed;

namespace brevanto {

// The editor's settings file: the object defaults, the view settings, the AutoSave
// interval, the folder of the product disc, the speech first-run mark, the
// recently used files and the link menu entries. The main window reads it once at
// start-up and writes it once at shut-down; the type picker keeps its group check
// marks in it.

// The grids, by grid size index: 1/32, 1/16, 1/8, 1/4, 1/2 and 1 inch, or with
// metric measure 2, 5, 10, 15, 20 and 25 mm.
inline constexpr int GridSizeCount = 6;
inline constexpr int GridDivisors[GridSizeCount] = {32, 16, 8, 4, 2, 1};
inline constexpr int GridMillimetres[GridSizeCount] = {2, 5, 10, 15, 20, 25};

// The grid step in screen pixels of grid size gridSizeIndex (0..5). An int, so
// that a screen of many pixels per inch does not wrap the one-inch grid.
int GridSpacingOf(int gridSizeIndex, int pixelsPerInch, bool metric);

// Section "View": the check marks of the view commands and the grid size.
struct TViewSettings {
    bool GridOn = false;
    bool GridSnapTo = false;
    // Always within 0..GridSizeCount - 1.
    int GridSizeIndex = 3;
    bool RulersOn = true;
    bool FieldObjectAreasOn = true;
};

// One entry of the sections "Tool Programs" and "Help Links": the value split at
// its first ";" (a value without one is all target and has no caption).
struct TLinkEntry {
    QString Caption;
    QString Target;
    friend bool operator==(const TLinkEntry&, const TLinkEntry&) = default;
};

// What the main window keeps in the settings file, besides the recently used
// files (TLastUsed keeps its own section).
struct TEditorSettings {
    TObjectDefaults Defaults;
    TViewSettings View;
    // Section "Options", key "AutoSave": milliseconds, 0 = off; never negative.
    int32_t AutoSaveInterval = 60000;
    // Section "CD Drive", key "Drive Letter": the folder the product disc is
    // mounted on; empty when there is none.
    QString CDDrive;
    // Section "Speech", key "Initialized": the first-run speech questions were asked.
    bool SpeechInitialized = false;
    // Section "Address Book", key "Location": the .vcf file or folder of .vcf
    // files the user chose; empty when none was chosen.
    QString AddressBook;
    // Sections "Tool Programs" and "Help Links", in file order: read, never written.
    QList<TLinkEntry> ToolPrograms;
    QList<TLinkEntry> HelpLinks;
};

// The settings file: the program's name with the extension ".INI", in the user's
// configuration folder, a copy of the program folder's file of that name at first.
QString EditorIniFileName();

// Every setting from ini. A missing key, or a value its field cannot hold, gives
// the default; a missing or empty drive folder gives defaultCDDrive (the first
// CD-ROM's mount point at start-up).
TEditorSettings ReadEditorSettings(const TCustomIniFile& ini, const QString& defaultCDDrive);
// The object defaults and the sections "View", "Options", "CD Drive", "Speech"
// and "Address Book", in that order, each section's keys in their order. The
// link sections are not written.
void WriteEditorSettings(TCustomIniFile& ini, const TEditorSettings& settings);

// Start-up: reads the file iniFileName (a missing one gives every default, the
// drive folder the first CD-ROM's), then lets lastUsed load its section from it.
TEditorSettings LoadEditorSettings(const QString& iniFileName, TLastUsed& lastUsed);
// Shut-down: writes the settings into the file iniFileName as one replacement of
// the file, keeping its other sections; when that fails the error is raised and
// the file is left as it was. The recently used files are saved afterwards by
// the main window (TLastUsed::SaveToIni).
void SaveEditorSettings(const QString& iniFileName, const TEditorSettings& settings);

// Writes the address book the user chose into the file iniFileName at once,
// keeping everything else in it, so that the choice outlives an abnormal end.
void SaveAddressBookSetting(const QString& iniFileName, const QString& location);

// The type picker's group check marks: section "Categories", keys "Item0" ...,
// true when missing.
QList<bool> ReadCategoryChecks(const TCustomIniFile& ini, int count);
void WriteCategoryChecks(TCustomIniFile& ini, const QList<bool>& checks);

// The entries of a link section ("Tool Programs", "Help Links") in file order.
QList<TLinkEntry> ReadLinkEntries(const TCustomIniFile& ini, const QString& section);

} // namespace brevanto
