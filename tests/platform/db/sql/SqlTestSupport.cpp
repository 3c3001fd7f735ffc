/*
 * Fixes the global date and number formats the SQL tests parse with, and builds test tables
 * through TTable.
 */
#include "tests/platform/db/sql/SqlTestSupport.h"

#include "platform/db/Table.h"
#include "platform/db/core/Field.h"

// The whole settings are copied first, so the destructor restores every field, not only the three
// changed here.
TFixedDateFormats::TFixedDateFormats() : FSaved(FormatSettings()) {
    FormatSettings().ShortDateFormat = QStringLiteral("M/d/yyyy");
    FormatSettings().LongTimeFormat = QStringLiteral("h:mm:ss AP");
    FormatSettings().DecimalSeparator = QLatin1Char('.');
}

TFixedDateFormats::~TFixedDateFormats() {
    FormatSettings() = FSaved;
}

void MakeTable(const QString& folder, const QString& tableName, const std::vector<TTestField>& fields,
               const std::vector<std::vector<QVariant>>& rows) {
    TTable table;
    table.SetDatabaseName(folder);
    table.SetTableName(tableName);
    for (const TTestField& field : fields)
        table.FieldDefs().Add(field.Name, field.Type, field.Size);
    table.CreateTable();
    table.Open();
    for (const auto& row : rows) {
        table.Append();
        // Values go to fields by position; an invalid QVariant leaves that field unset.
        for (std::size_t i = 0; i < row.size(); ++i)
            if (row[i].isValid())
                table.Fields()[int(i)]->SetValue(row[i]);
        table.Post();
    }
    table.Close();
}
