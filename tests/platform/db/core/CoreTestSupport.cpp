/*
 * Helpers shared by the data set tests: fixed formats, memory data sets built from definitions and
 * rows, readers of field texts, and a link that writes down what it hears. NumberedDataSet builds
 * on MakeDataSet and opens the result. VisibleTexts and NameOf read through FieldByName. TEventLog
 * adds a word to Events for each call it hears, and Take hands the words over and empties the
 * list.
 */
#include "tests/platform/db/core/CoreTestSupport.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/db/core/Field.h"
#include "platform/rtl/Exceptions.h"

// The whole settings are copied before any change, so the destructor can put back everything, not
// just these three formats.
TFixedFormats::TFixedFormats() : FSaved(FormatSettings()) {
    FormatSettings().ShortDateFormat = QStringLiteral("M/d/yyyy");
    FormatSettings().LongTimeFormat = QStringLiteral("h:mm:ss AP");
    FormatSettings().DecimalSeparator = QLatin1Char('.');
}

TFixedFormats::~TFixedFormats() {
    // Restores the whole saved copy, including any setting the test changed besides these three.
    FormatSettings() = FSaved;
}

std::unique_ptr<TMemoryDataSet> MakeDataSet(const std::vector<TFieldDefData>& definitions,
                                            const std::vector<std::vector<TFieldValue>>& rows) {
    auto dataSet = std::make_unique<TMemoryDataSet>();
    dataSet->FieldDefs().Assign(definitions);
    for (const auto& row : rows) {
        dataSet->AppendData(row);
    }
    return dataSet;
}

std::unique_ptr<TMemoryDataSet> NumberedDataSet(int count) {
    std::vector<std::vector<TFieldValue>> rows;
    // Numbers start at 1, so count 3 gives "R1",1 to "R3",3. A count of zero or less gives no
    // rows, and the set is still opened.
    for (int i = 1; i <= count; ++i) {
        rows.push_back(
            {TFieldValue::Text(QStringLiteral("R") + QString::number(i)), TFieldValue::Integer(i)});
    }
    auto dataSet = MakeDataSet({{"Name", TFieldType::ftString, 20}, {"No", TFieldType::ftInteger}}, rows);
    dataSet->Open();
    return dataSet;
}

TFieldValue Text(const char* utf8) {
    return TFieldValue::Text(QString::fromUtf8(utf8));
}

QStringList VisibleTexts(TDataSet& dataSet, const QString& fieldName) {
    QStringList texts;
    // Moves the cursor and leaves it at Eof, not where it was. Only records the set shows are
    // read, so a filter shortens the list.
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        texts.append(dataSet.FieldByName(fieldName)->AsString());
    }
    return texts;
}

void TEventLog::ActiveChanged() {
    Events.append(QStringLiteral("active:%1").arg(Active() ? 1 : 0));
}

void TEventLog::DataSetChanged() {
    Events.append(QStringLiteral("changed"));
}

void TEventLog::DataSetScrolled(int distance) {
    Events.append(QStringLiteral("scrolled:%1").arg(distance));
}

void TEventLog::RecordChanged(TField* field) {
    // A null field, meaning the whole record, is written as "-".
    Events.append(QStringLiteral("record:") + (field != nullptr ? field->FieldName() : QStringLiteral("-")));
}

void TEventLog::EditingChanged() {
    Events.append(QStringLiteral("editing:%1").arg(Editing() ? 1 : 0));
}

void TEventLog::LayoutChanged() {
    Events.append(QStringLiteral("layout"));
}

void TEventLog::UpdateData() {
    Events.append(QStringLiteral("update"));
}

void TEventLog::CheckBrowseMode() {
    Events.append(QStringLiteral("check"));
}

QString NameOf(TDataSet& dataSet) {
    return dataSet.FieldByName(QStringLiteral("Name"))->AsString();
}

QString MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    // Only Exception and its descendants are caught. Anything else thrown passes through.
    return QStringLiteral("(no error)");
}
