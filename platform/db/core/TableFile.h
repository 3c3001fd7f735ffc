#pragma once

#include "platform/db/core/Record.h"
#include "platform/db/core/TableStructure.h"

#include <vector>

// One open table file family (.DB/.PX/.MB, .DBF/.DBT/.FPT, .TXT/.SCH), made by
// its driver. Every method raises EDBEngineError on failure and leaves the files
// as valid as they were before the call.
//
// Outside a batch each change reaches the file before its call returns. Between
// BeginBatch and EndBatch the changes are one operation: the driver may keep the
// records appended in its buffer and write them, each block once, at EndBatch,
// checking the file's state once for the whole run. What is still buffered is
// written before any other change, ReadRecords or Flush; a write that fails
// leaves the file as before it and forgets the records it could not write (the
// next ReadRecords answers what the file holds). Batches do not nest.
class TTableFile {
public:
    virtual ~TTableFile() = default;

    virtual const TTableStructure& Structure() const = 0;
    // Every live record, in table order, with Place set.
    virtual std::vector<TRecord> ReadRecords() = 0;
    // Writes a new record and sets record.Place.
    virtual void AppendRecord(TRecord& record) = 0;
    // Rewrites the record that record.Place names.
    virtual void UpdateRecord(const TRecord& record) = 0;
    virtual void DeleteRecord(const TRecord& record) = 0;
    // Removes every record in place: the data file keeps its inode (locks stay).
    virtual void Empty() = 0;
    // Writes what is still pending (a keyed Paradox table's blocks and index,
    // compaction, a batch's records) from the data set's records in table order,
    // then makes the files durable (fsync).
    virtual void Flush(const std::vector<const TRecord*>& records) = 0;
    // A driver that always writes through needs neither.
    virtual void BeginBatch() {}
    // Writes what the batch kept in the buffer.
    virtual void EndBatch() {}
};
