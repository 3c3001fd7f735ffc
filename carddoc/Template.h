#pragma once

#include "carddoc/CardLayout.h"
#include "foundation/storage/Stored.h"

#include <cstdint>

#include <QString>

class TMainFormServices;

// One template file in the templates catalogue: what the type picker and the
// template chooser show of it without opening the file.
class TTemplate : public TStored {
    STORED_CLASS(TTemplate)
public:
    TTemplate() = default;

    QString Description() const { return FDescription; }
    void SetDescription(const QString& text) { FDescription = text; }
    // The file's modification date in the packed form of FileAge
    // (platform/rtl/FileAge.h); compared for equality only.
    int32_t FileDate() const { return FFileDate; }
    void SetFileDate(int32_t date) { FFileDate = date; }
    // The catalogue's key: the file name without folder, in upper case.
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& name) { FFileName = name; }
    TCardCategory Category() const { return FCategory; }
    void SetCategory(TCardCategory category) { FCategory = category; }
    // The mark of a scan; never stored.
    bool Seen() const { return FSeen; }
    void SetSeen(bool seen) { FSeen = seen; }

    // The template's file in the template folder, spelled as it is on disk.
    QString GetFilePath() const;

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

private:
    QString FDescription;
    int32_t FFileDate = 0;
    QString FFileName;
    TCardCategory FCategory = 0;
    bool FSeen = false;
};

// The catalogue's key of a template file's name: its letters in upper case, one
// for one, so that the key has as many letters as the name and a case-blind
// match finds the file again ("ß" stays, where a word's upper case has "SS").
QString TemplateKey(const QString& fileName);

// The file named fileName in the template folder: the catalogue keeps names in
// upper case, while the file keeps the case it was given, so the name is matched
// case-blind (the exact spelling first). A name that no file has gives the path
// the main window makes of it.
QString TemplateFilePath(const QString& fileName);

// The main window, whose template folder and wait dialog the catalogue uses;
// raises when there is none yet.
TMainFormServices& TemplateMainForm();
