#pragma once

#include "foundation/dialogs/DataStringList.h"

#include <QString>
#include <QStringList>

// "The file "%s" is required to run the program %s."
inline constexpr const char* SRequiredFileMissing = "The file \"%s\" is required to run the program %s.";

// The data files a program cannot run without. Check tells the user about the
// first one missing and asks the application to end; the caller goes on, and the
// program ends when its event loop runs.
//
// A listed name is looked up by its name part only, in Directory (the program
// folder when empty), whatever the case of the file's name on disk.
class TCustomFileList : public TCustomDataStringList {
    Q_OBJECT
public:
    explicit TCustomFileList(QObject* owner = nullptr);

    QString Directory() const { return FDirectory; }
    void SetDirectory(const QString& directory) { FDirectory = directory; }
    // Index of the first missing file found by the last search; -1 when none.
    int MissingIndex() const { return FMissingIndex; }
    // The last Check found a missing file.
    bool AnyMissing() const { return FAnyMissing; }

    // Whether every listed file exists.
    bool AllFilesExist();
    // The listed name at MissingIndex; empty when none is missing.
    QString GetMissingFile() const;
    // Shows an error box naming the first missing file and asks the application to
    // end; does nothing when every file exists.
    void Check();

protected:
    // Ends the application once its event loop runs.
    virtual void RequestTerminate();
    void ClearMissingIndex() { FMissingIndex = -1; }

private:
    QString FDirectory;
    int FMissingIndex = -1;
    bool FAnyMissing = false;
};

class TFileList : public TCustomFileList {
    Q_OBJECT
public:
    using TCustomFileList::TCustomFileList;

    QStringList& Files() { return StringList(); }
    const QStringList& Files() const { return StringList(); }
    // Takes the names; nothing is missing until the next search.
    void SetFiles(const QStringList& files);
};
