#pragma once

#include "platform/db/core/DataLink.h"
#include "platform/db/core/MemoryDataSet.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/QtPrinters.h"

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

// Fixes the date, time and number formats for one test and restores them after.
class TFixedFormats {
public:
    TFixedFormats();
    ~TFixedFormats();

private:
    TFormatSettings FSaved;
};

// A memory data set with the definitions and rows given, not yet open.
std::unique_ptr<TMemoryDataSet> MakeDataSet(const std::vector<TFieldDefData>& definitions,
                                            const std::vector<std::vector<TFieldValue>>& rows);
// "Name" (string 20) and "No" (integer): "R1", 1 ... "Rn", n. Open.
std::unique_ptr<TMemoryDataSet> NumberedDataSet(int count);
TFieldValue Text(const char* utf8);
// The "Name" field's text at the cursor.
QString NameOf(TDataSet& dataSet);
// The message of the exception action raises; "(no error)" when it raises none.
QString MessageOf(const std::function<void()>& action);
// The field's text of every visible record, walking the set from First.
QStringList VisibleTexts(TDataSet& dataSet, const QString& fieldName);

// A link that writes down every call it hears, as words: "active:1",
// "editing:0", "changed", "scrolled:<distance>", "record:<field or ->",
// "layout", "update", "check".
class TEventLog : public TDataLink {
public:
    QStringList Events;

    QStringList Take() {
        QStringList events = Events;
        Events.clear();
        return events;
    }

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;
    void RecordChanged(TField* field) override;
    void EditingChanged() override;
    void LayoutChanged() override;
    void UpdateData() override;
    void CheckBrowseMode() override;
};
