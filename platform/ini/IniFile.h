#pragma once

#include "platform/ini/CustomIniFile.h"

#include <optional>

// An INI file used in place on the disk: every read sees the file as it is now
// (a change made by another writer is read again), and every write, erase or
// rename that changes something replaces the file at once. A missing file reads
// as empty and is created by the first write. A failed write raises the error and
// leaves the file as it was. As the system's profile functions do, a value read
// loses a pair of quotes (both double or both single) enclosing it whole; a lone
// quote or quotes that do not pair stay. TMemIniFile keeps them.
class TIniFile : public TCustomIniFile {
public:
    explicit TIniFile(const QString& fileName);

    // Every change is in the file already.
    void UpdateFile() override {}

protected:
    QString ReadValue(const QString& text) const override;
    const TIniDocument& Contents() const override;
    TIniDocument& EditableContents() override;
    void Changed() override;

private:
    // What tells one version of the file from another: a save puts a new file in
    // place, and an editor writing in place changes the time or the size.
    struct TFileStamp {
        bool Exists = false;
        uint64_t Device = 0;
        uint64_t Inode = 0;
        int64_t Size = 0;
        int64_t ModifiedNs = 0;
        friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
    };

    static TFileStamp StampOf(const QString& fileName);
    // Reads the file again unless the copy in memory is of its current version.
    void Refresh() const;

    // The file as last read or written, and the stamp it had then (empty before
    // the first read and after a failed write).
    mutable TIniDocument FCopy;
    mutable std::optional<TFileStamp> FStamp;
};
