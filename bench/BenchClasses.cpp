/*
 * Builds, stores and counts the benchmark's items. MakeItem derives every field from the item's
 * id, and Load reads the fields in the order Store writes them. MakeBenchDocument fills all the
 * tables first and then sets the links across them. CountBenchItems walks a root of that shape.
 */
#include "bench/BenchClasses.h"

#include "foundation/storage/StorageClasses.h"

DEFINE_STORED_CLASS(TBenchItem, TStored)
DEFINE_STORED_CLASS(TBenchItemTable, TBenchItemTableBase)

namespace {

constexpr int LinkEvery = 10;

std::unique_ptr<TBenchItem> MakeItem(int32_t id) {
    auto item = std::make_unique<TBenchItem>();
    item->Id = id;
    item->Kind = id % 7;
    // The product wraps in unsigned 32-bit arithmetic, and the mask keeps 24 bits of it.
    item->Color = (id * 2654435761u) & 0xFFFFFF;
    item->Value = id * 0.25;
    // For example, id 4001 gives left 1 and top 2, so the bounds are {1, 2, 121, 42}.
    const int32_t left = id % 2000, top = (id / 2000) % 3000;
    item->Bounds = {left, top, left + 120, top + 40};
    item->Name = QStringLiteral("Item %1").arg(id);
    // The id is padded to eight digits, so 42 becomes "00000042".
    item->Text = QStringLiteral("Text of item %1, a line of about sixty bytes.").arg(id, 8, 10, QChar('0'));
    return item;
}

} // namespace

void TBenchItem::Load(TStorage& storage) {
    storage.GetClassVersion(QStringLiteral("TBenchItem"));
    Id = storage.ReadLongint();
    Kind = storage.ReadLongint();
    Color = storage.ReadColor();
    Value = storage.ReadDouble();
    Bounds = storage.ReadRect();
    Name = storage.ReadShortString();
    Text = storage.ReadString();
    // Load must read in the same order that Store writes, with the link last.
    Link = storage.ReadReferenceAs<TBenchItem>();
}

void TBenchItem::Store(TStorage& storage) const {
    storage.SetClassVersion(QStringLiteral("TBenchItem"), 1);
    storage.WriteLongint(Id);
    storage.WriteLongint(Kind);
    storage.WriteColor(Color);
    storage.WriteDouble(Value);
    storage.WriteRect(Bounds);
    storage.WriteShortString(Name);
    storage.WriteString(Text);
    storage.WriteReference(Link);
}

void RegisterBenchClasses() {
    RegisterStorageClasses();
    RegisterClass(TBenchItem::Class());
    RegisterClass(TBenchItemTable::Class());
}

std::unique_ptr<TMultiObjectTable> MakeBenchDocument(int tableCount, int itemsPerTable) {
    auto root = std::make_unique<TMultiObjectTable>();
    std::vector<TBenchItemTable*> tables;
    for (int t = 0; t < tableCount; ++t) {
        auto table = std::make_unique<TBenchItemTable>();
        for (int i = 0; i < itemsPerTable; ++i)
            table->Add(MakeItem(t * itemsPerTable + i));
        tables.push_back(table.get());
        root->Add(std::move(table));
    }
    for (int t = 0; t < tableCount; ++t) {
        // The target is the previous table, and table 0 wraps to the last one. For example, with 3
        // tables the targets are 2, 0 and 1. Links are set only after every table exists.
        const TBenchItemTable* target = tables[(t + tableCount - 1) % tableCount];
        // Items 0, 10, 20 and so on link from the far end. With 100 items, item 0 links to 99 and
        // item 10 links to 89.
        for (int i = 0; i < itemsPerTable; i += LinkEvery)
            tables[t]->GetItem(i)->Link = target->GetItem(itemsPerTable - 1 - i);
    }
    return root;
}

TBenchCounts CountBenchItems(const TStored& root) {
    TBenchCounts counts;
    const auto* tables = dynamic_cast<const TMultiObjectTable*>(&root);
    if (!tables)
        return counts;
    for (int32_t t = 0; t < tables->Count(); ++t) {
        const auto* table = dynamic_cast<const TBenchItemTable*>(tables->GetItem(t));
        // A child that is not a TBenchItemTable adds nothing to the counts.
        for (int32_t i = 0; table && i < table->Count(); ++i) {
            ++counts.Items;
            if (table->GetItem(i)->Link)
                ++counts.Links;
        }
    }
    return counts;
}
