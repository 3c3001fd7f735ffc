#include "tests/platform/db/ascii/AsciiTestSupport.h"

#include "platform/db/ascii/AsciiDriver.h"

#include <gtest/gtest.h>

QString AsciiTableFiles::Write(const QByteArray& schema, const QByteArray& data) {
    FDir.WriteFile(QStringLiteral("T.SCH"), schema);
    return FDir.WriteFile(QStringLiteral("T.TXT"), data);
}

std::vector<std::vector<TFieldValue>> ReadValues(const QString& dataFile) {
    std::vector<std::vector<TFieldValue>> rows;
    for (const TRecord& record : AsciiDriver().Open(dataFile, TOpenMode::omRead, {})->ReadRecords()) {
        rows.push_back(record.Values);
    }
    return rows;
}

std::string ValueText(const TFieldValue& value) {
    using K = TFieldValue::TKind;
    switch (value.Kind()) {
    case K::Null:
        return "NULL";
    case K::Integer:
        return std::to_string(value.AsInteger());
    case K::Float:
        return QByteArray::number(value.AsFloat(), 'g', 17).toStdString();
    case K::Boolean:
        return value.AsBoolean() ? "True" : "False";
    case K::Text:
        return "'" + value.AsText().toStdString() + "'";
    case K::Date:
        return "day " + std::to_string(value.AsDate());
    case K::Time:
        return "ms " + std::to_string(value.AsTime());
    case K::DateTime:
        return "at " + QByteArray::number(value.AsDateTime(), 'f', 0).toStdString();
    default:
        return "?";
    }
}
