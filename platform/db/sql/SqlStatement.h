#pragma once

#include <memory>
#include <vector>

#include <QString>

// A statement of the engine's local SQL as the parser reads it: one SELECT over
// one table.

// A column: Name, with the table's alias or name before a "." when written.
struct TSqlColumnRef {
    QString Qualifier;
    QString Name;
};

// An operand of a condition.
struct TSqlValue {
    enum class TKind { Column, String, Number, Parameter };
    TKind Kind = TKind::String;
    TSqlColumnRef Column;
    // The string's characters, the number as written, or the parameter's name.
    QString Text;
};

struct TSqlCondition {
    enum class TKind { And, Or, Not, Compare, Like, IsNull };
    TKind Kind = TKind::Compare;
    // Compare: "=", "<>", "<", ">", "<=", ">=".
    QString Operator;
    // Like: NOT LIKE; IsNull: IS NOT NULL.
    bool Negated = false;
    // And, Or: both; Not: Left.
    std::unique_ptr<TSqlCondition> Left;
    std::unique_ptr<TSqlCondition> Right;
    // Compare, Like: both; IsNull: Value1.
    TSqlValue Value1;
    TSqlValue Value2;
};

struct TSqlOrder {
    TSqlColumnRef Column;
    bool Descending = false;
};

struct TSqlSelect {
    bool Distinct = false;
    // "*": every column of the table, in its order.
    bool AllColumns = false;
    std::vector<TSqlColumnRef> Columns;
    // The table: a file name or path; an alias in ":alias:name" form.
    QString TableAlias;
    QString TableName;
    // The name the statement gives the table ("FROM customer c").
    QString Correlation;
    std::unique_ptr<TSqlCondition> Where;
    std::vector<TSqlOrder> OrderBy;
};
