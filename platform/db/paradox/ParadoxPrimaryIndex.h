#pragma once

#include "platform/db/paradox/ParadoxHeader.h"

#include <vector>

#include <QByteArray>
#include <QString>

// What the primary index records of one data block: the key of its first
// record, its number and how many records it holds.
struct TParadoxIndexEntry {
    QByteArray Key;
    int Block = 0;
    int Count = 0;
};

// The primary index (.PX) of a keyed table: a tree whose first level has an
// entry per data block, each higher level an entry per block of the level below,
// up to a single root block. Its blocks are written root first, then each level
// down, chained in that order; the file is never scrambled (the engines do not
// scramble index files either). Readers of this driver do not use it: the data
// blocks alone give the records, so a damaged index never stops a table.

// The bytes of the index of table (its header) whose data blocks are
// dataBlocks, in key order. Raises EDBEngineError(TableFull) when it would need
// more blocks than the format counts.
QByteArray BuildParadoxPrimaryIndex(const TParadoxHeader& table,
                                    const std::vector<TParadoxIndexEntry>& dataBlocks,
                                    const QString& tableName);
