#pragma once

#include "carddoc/CardLayout.h"
#include "carddoc/Template.h"
#include "foundation/storage/ObjectTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

// The description a template without one is catalogued with.
inline constexpr const char* STemplateNoDescription = "(None)";
// The report of a template file that cannot be read.
inline constexpr const char* SErrorReadingTemplate = "Error reading %s.";
// A card that claims a document type the catalogue has no count for.
inline constexpr const char* SInvalidTemplateCategory = "Invalid document type %d";
// The subfolder of the template folder that unreadable templates are moved to.
inline constexpr const char* TemplateErrorFolder = "Error";

// What the catalogue takes from a template file.
struct TTemplateInfo {
    QString Description;
    TCardCategory Category = 0;
};

// Reads the template file at path; raises when it cannot be read.
using TTemplateReader = std::function<TTemplateInfo(const QString& path)>;
// Makes reader the one the scans use; an empty one restores the default.
void SetTemplateReader(TTemplateReader reader);
// Reads the template file at path with the reader in use.
TTemplateInfo ReadTemplateInfo(const QString& path);

// The catalogue of the template folder ("Template.dat" in the user's data
// folder): one entry per ".DTP" file, keyed by its upper-case name, and the
// number of templates of each document type. A catalogue is brought in line with
// the folder by Refresh (a new one at once; one read from its file, or made
// unscanned, when its owner calls Refresh): the main window's wait dialog shows
// only while files are read or entries removed.
class TTemplateTable : public TObjectTableOf<TTemplate> {
    STORED_CLASS(TTemplateTable)
public:
    // Scans the folder at once, reading every template.
    TTemplateTable();
    // An empty catalogue that is not scanned until Refresh.
    enum TUnscanned { Unscanned };
    explicit TTemplateTable(TUnscanned);
    ~TTemplateTable() override;

    // Brings the catalogue in line with the folder; what needs reading is read
    // under the main window's wait dialog. Returns when it has ended. The
    // catalogue's owner (the main window) keeps it; the catalogue registers
    // nowhere.
    void Refresh();
    // Brings the catalogue in line with the template files: new and changed
    // files are read, entries of files that are gone or unreadable removed,
    // and unreadable files moved into the "Error" subfolder.
    void Scan();

    // Catalogues the template file fileName (without folder) and returns the
    // index of its entry; an entry of the same name is replaced. Raises for a
    // category outside the document types.
    int32_t AddTemplate(const QString& fileName, const QString& description, int category);
    // Removes the entry of fileName, if any, and lowers the count of the entry's
    // own type: the counts stay the number of entries of each type whatever
    // category the caller believed the entry had.
    void DeleteTemplate(const QString& fileName, int category);
    // Deletes the entry's file from the disk, then the entry (which is freed).
    void DeleteTemplateFile(const TTemplate& entry);
    // After a template was saved: its entry is replaced when the description or
    // the type differs from the catalogued ones.
    void UpdateTemplate(const QString& fileName, const QString& description, int category);

    // Names compare case-blind: they are looked up in upper case.
    TTemplate* FindTemplate(const QString& fileName);
    int32_t IndexOfFile(const QString& fileName);
    // The number of templates of the document type; 0 for a type outside them.
    int GetCategoryCount(int category) const;

    int Compare(const void* item1, const void* item2) const override;
    void Load(TStorage& storage) override;
    void Loaded() override;
    void Store(TStorage& storage) const override;

private:
    // The template files of the folder that are new or changed since they were
    // catalogued; the entries of the others are marked seen.
    QStringList ChangedFiles();
    // Every entry unseen, then the unchanged files' entries seen; the changed files.
    QStringList MarkUnchangedFiles();
    bool HasUnseenEntries() const;
    // Reads the changed files and removes the entries still unseen.
    void Repair(const QStringList& changed);
    // Reads one listed file into the catalogue, or reports and moves it aside.
    void ReadTemplateFile(const QString& name);
    void RemoveUnseenEntries();
    void DeleteEntryAt(int32_t index);
    void ReadCategoryCounts(TStorage& storage, uint16_t version);
    // Makes a table read from a file one this class can work with, or raises.
    void CheckLoadedEntries();

    std::array<int16_t, CardCategoryCount> FCategoryCounts{};
    // The key of sorted searches; never stored.
    std::unique_ptr<TTemplate> FSearchKey;
};

// Registers the storable classes of the templates catalogue. Repeated calls do
// nothing more.
void RegisterTemplateClasses();
