#pragma once

#include <QString>

// The locks that let several table objects, in this program and in others, share
// a table safely: open-file-description locks on two bytes far past the end of
// the data file, "open" and "writer", taken through a descriptor of the lock's
// own. Such locks also conflict between two opens in the same program, so two
// TTable objects behave like two users.
//
// - Every open holds "open" shared; an exclusive open holds both bytes
//   exclusively, so it excludes every other open.
// - The first write of a shared open takes "writer" exclusively, so there is
//   one writer at a time beside any number of readers.
// - Creating or deleting a table takes both bytes exclusively first: nobody may
//   have it open.
//
// A lock that cannot be had raises EDBEngineError TableBusy ("Table is busy.").
class TTableLock {
public:
    // Opens the descriptor; a missing file raises EDBEngineError NoSuchTable.
    explicit TTableLock(const QString& dataFile);
    ~TTableLock();
    TTableLock(const TTableLock&) = delete;
    TTableLock& operator=(const TTableLock&) = delete;

    void LockShared();
    void LockExclusive();
    void LockWriter();
    bool HoldsWriter() const { return FWriter; }
    bool HoldsExclusive() const { return FExclusive; }

private:
    enum class TByte { Open, Writer };
    void Lock(TByte byte, bool exclusive);
    void Unlock(TByte byte);

    QString FDataFile;
    int FHandle = -1;
    bool FWritable = false;
    bool FWriter = false;
    bool FExclusive = false;
};
