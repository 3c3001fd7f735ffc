#include "editor/merge/MergeReader.h"

#include "carddoc/Card.h"
#include "carddoc/CardObject.h"
#include "platform/db/Table.h"

namespace brevanto {

TMergeReader::TMergeReader(TCard& card) : FCard(card), FTable(std::make_unique<TTable>()) {
    const TTable& source = *card.Database();
    FTable->SetDatabaseName(source.DatabaseName());
    FTable->SetTableName(source.TableName());
    FTable->SetTableType(source.TableType());
    FTable->SetEncryptionPassword(source.EncryptionPassword());
    FTable->SetReadOnly(true);
    FTable->SetFilterOptions(source.FilterOptions());
    FTable->SetFilter(source.Filter());
    FTable->SetFiltered(source.Filtered());
    FTable->Open();
    TTable* table = FTable.get();
    FCard.ForEachCardObject([table](TCardObject& obj) { obj.BindDatabase(table); });
    Refresh();
}

// The objects go back to the card's table whatever ended the reading; a failure
// to show its record again must not hide the error that ended it.
TMergeReader::~TMergeReader() {
    try {
        FCard.BindDatabaseTexts();
        FCard.RefreshMergeFields();
    } catch (...) {
    }
}

void TMergeReader::GoTo(int32_t index) {
    FTable->First();
    if (index >= FTable->RecordCount()) {
        // Past the last record: the end.
        FTable->Last();
        FTable->Next();
    } else if (index > 0) {
        FTable->MoveBy(index);
    }
    Refresh();
}

void TMergeReader::Next() {
    FTable->Next();
    Refresh();
}

bool TMergeReader::Eof() const {
    return FTable->Eof() || FTable->IsEmpty();
}

void TMergeReader::Refresh() {
    FCard.RefreshMergeFields();
}

} // namespace brevanto
