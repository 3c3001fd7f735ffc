#pragma once

#include "foundation/storage/MultiObjectTable.h"
#include "foundation/storage/Storage.h"
#include "platform/rtl/Types.h"

#include <memory>

#include <QString>

// The storable classes of the object-file benchmark: small items of the size a
// document's objects have, kept in tables under one root.

// A small object: a few numbers, a rectangle, a short name, a line of text and,
// for some items, a reference to another item of the file.
class TBenchItem : public TStored {
    STORED_CLASS(TBenchItem)
public:
    TBenchItem() = default;

    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

    int32_t Id = 0;
    int32_t Kind = 0;
    TColor Color = 0;
    double Value = 0;
    TRect Bounds;
    QString Name;
    QString Text;
    TBenchItem* Link = nullptr;
};

// A table of items stored each with its class, so that references may point to
// them (a table with an item class stores bare instances, which no reference can
// name).
using TBenchItemTableBase = TObjectTableOf<TBenchItem, TMultiObjectTable>;
class TBenchItemTable : public TBenchItemTableBase {
    STORED_CLASS(TBenchItemTable)
public:
    TBenchItemTable() = default;
};

// Registers the storage classes and the benchmark's classes.
void RegisterBenchClasses();

// A root table holding tableCount tables of itemsPerTable items each. Every tenth
// item links to an item of the table before it (the first table links forward to
// the last one), so the file holds backward and forward references.
std::unique_ptr<TMultiObjectTable> MakeBenchDocument(int tableCount, int itemsPerTable);

// The number of items under a root made by MakeBenchDocument, and of those whose
// link is set; used to check that a file loaded whole.
struct TBenchCounts {
    int Items = 0;
    int Links = 0;
};
TBenchCounts CountBenchItems(const TStored& root);
