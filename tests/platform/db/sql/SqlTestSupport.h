#pragma once

#include "platform/db/core/FieldValue.h"
#include "platform/db/core/TableStructure.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include <QString>
#include <QVariant>

// Helpers of the local SQL tests.

// GoogleTest shows strings in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Names a parameterised test by its case's Name.
struct CaseName {
    template <class T>
    std::string operator()(const testing::TestParamInfo<T>& info) const {
        return info.param.Name;
    }
};

// Dates as "M/d/yyyy" and times as "h:mm:ss AP" while it lives.
class TFixedDateFormats {
public:
    TFixedDateFormats();
    ~TFixedDateFormats();

private:
    TFormatSettings FSaved;
};

// A field of a table a test makes.
struct TTestField {
    QString Name;
    TFieldType Type;
    int Size = 0;
};

// Makes the table with TTable (the format by the extension) and appends the
// rows, each a value per field as QVariant (invalid: no value).
void MakeTable(const QString& folder, const QString& tableName, const std::vector<TTestField>& fields,
               const std::vector<std::vector<QVariant>>& rows);
