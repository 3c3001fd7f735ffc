#pragma once

#include <array>

#include <QSize>
#include <QString>

class TDataSet;
class TTable;

namespace qlafont {

// What the font catalog's windows and the program that makes its table share:
// the table, its fields, the categories and the program's settings file.

inline constexpr const char* CatalogAlias = "qla";
inline constexpr const char* CatalogTableName = "qlafonts.db";

inline constexpr const char* FontNameField = "Font Name";
inline constexpr const char* DescriptionField = "Description";
inline constexpr const char* FileNameField = "Filename";
inline constexpr const char* CategoryField = "Category";
inline constexpr const char* SampleField = "Sample3";

inline constexpr int FontNameSize = 45;
// Long enough for the file names fonts have on Linux ("NimbusRoman-Regular.otf").
inline constexpr int FileNameSize = 40;
inline constexpr int CategorySize = 55;

// The settings file in the program folder and the table password it holds.
inline constexpr const char* SettingsFileName = "qlafont.INI";
inline constexpr const char* CatalogSection = "Catalog";
inline constexpr const char* PasswordKey = "Password";

inline constexpr const char* SNoCatalogPassword =
    "The table %s cannot be opened: %s sets no password for it.";

// A category button: its caption, the filter it sets (empty: the filter is
// switched off) and the status text it shows.
struct TCategoryButton {
    const char* Caption;
    const char* Filter;
    const char* Status;
};

inline constexpr std::array<TCategoryButton, 9> CategoryButtons{{
    {"CAPITAL SERIF", "Category ='Capitals Serif'", "Capital Serif"},
    {"CAPITAL SANS SERIF", "Category ='Capitals San*'", "Capital Sans Serif"},
    {"Handwriting", "Category ='Handwriting'", "Handwriting"},
    {"Italic Serif", "Category ='Italic Serif'", "Italic Serif"},
    {"Italic Sans Serif", "Category ='Italic Sans *'", "Italic Sans Serif"},
    {"Normal Serif", "Category ='Normal Serif'", "Normal Serif"},
    {"Normal Sans Serif", "Category ='Normal Sans*'", "Normal Sans Serif"},
    {"Wingdings", "Category ='Wing*'", "Wingdings"},
    {"All fonts", "", "All fonts"},
}};

// The categories the catalog's fonts are sorted into.
inline constexpr std::array<const char*, 8> FontCategories{
    "Capitals Serif",    "Capitals Sans Serif", "Handwriting",       "Italic Serif",
    "Italic Sans Serif", "Normal Serif",        "Normal Sans Serif", "Wingdings"};

// <folder>/qlafont.INI; the program folder unless given.
QString CatalogSettingsFile(const QString& folder = QString());
// The table password of the settings file; raises Exception (SNoCatalogPassword)
// when the file sets none.
QString CatalogPassword(const QString& settingsFile);

// Points table at the catalog table through its alias, read-only: how every
// window of the program reads it.
void UseCatalogTable(TTable& table);

// Makes an empty catalog table in folder, protected with password, and leaves
// table on it, closed.
void CreateCatalogTable(TTable& table, const QString& folder, const QString& password);

// The width of the widest and the height of the tallest sample picture of the
// open catalog table, so that a window can show every sample whole. The table
// is left on its first record; its controls hear nothing of the walk.
QSize LargestSample(TDataSet& table);

} // namespace qlafont
