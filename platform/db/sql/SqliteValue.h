#pragma once

#include <cstdint>

#include <QByteArray>

// A value as SQLite holds it: NULL, an integer, a real, UTF-8 text or a blob.
struct TSqliteValue {
    enum class TKind { Null, Integer, Real, Text, Blob };
    TKind Kind = TKind::Null;
    int64_t Integer = 0;
    double Real = 0.0;
    // Text (UTF-8) or Blob bytes.
    QByteArray Bytes;

    static TSqliteValue OfInteger(int64_t value) { return {TKind::Integer, value, 0.0, {}}; }
    static TSqliteValue OfReal(double value) { return {TKind::Real, 0, value, {}}; }
    static TSqliteValue OfText(QByteArray utf8) { return {TKind::Text, 0, 0.0, std::move(utf8)}; }
    static TSqliteValue OfBlob(QByteArray bytes) { return {TKind::Blob, 0, 0.0, std::move(bytes)}; }
};
