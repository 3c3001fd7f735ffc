#pragma once

#include "platform/db/core/FieldDataLink.h"

class TDBDataList;

// The link of a TDBDataList: it fills the list with the field of every record
// and keeps the list's selection on the current record.
//
// The list is filled again when the link becomes active or inactive, when the
// list's field or data source changes, and on every change of the data set
// except while a record is being inserted (the list has no line for it until it
// is posted). When the set scrolls, the current record's line is selected. When
// the field changes in the current record, that line's text is replaced.
class TListDataLink : public TFieldDataLink {
public:
    explicit TListDataLink(TDBDataList* list) : FList(list) {}

    // Fills the list: one line per visible record, each the field's text
    // (AsString), read without moving the data set; then selects the current
    // record's line. Guarded against re-entry.
    void Fill();
    bool Filling() const { return FFilling; }
    // The text of the field in the record at a visible index.
    QString FieldTextAt(int visibleIndex) const;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;
    void RecordChanged(TField* field) override;
    void LayoutChanged() override;

private:
    TDBDataList* FList;
    bool FFilling = false;
};
