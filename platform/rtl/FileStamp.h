#pragma once

#include <cstdint>

#include <QString>

// What tells one version of a file from another: a file put in place has
// another inode, and a file written in place another size or time.
struct TFileStamp {
    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedNs = 0;
    friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};

// Of the file the path names; an empty stamp when there is none.
TFileStamp StampOfFile(const QString& fileName);
// Of the open file; false when the system cannot tell.
bool StampOfHandle(int handle, TFileStamp& stamp);
