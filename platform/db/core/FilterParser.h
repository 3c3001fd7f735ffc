#pragma once

#include "platform/db/core/FilterNode.h"

#include <memory>

#include <QString>

// Parses a filter in the engine's syntax:
//
//   filter     := or
//   or         := and { OR and }
//   and        := not { AND not }
//   not        := NOT not | primary
//   primary    := '(' or ')' | comparison
//   comparison := operand relop operand | operand IS [NOT] NULL
//   relop      := '=' | '<>' | '<' | '>' | '<=' | '>='
//   operand    := fieldname | string | number
//   fieldname  := identifier | '"' name '"' | '[' name ']'
//   string     := "'" { char | "''" } "'"
//   number     := [-] digits [ '.' digits ]
//
// Keywords are case-blind and blanks may stand between any tokens. A string
// literal ending in "*" in an = or <> comparison marks a partial compare (the
// data set's foNoPartialCompare turns it off). Raises EDBEngineError
// "Invalid filter expression: %s" (code InvalidFilter) on a syntax error. An
// empty or blank text gives null (no condition).
std::unique_ptr<TFilterNode> ParseFilter(const QString& text);

// value as a filter string literal: in quotes, its quotes doubled. For showing
// and logging a condition only: a "*" at its end still means a partial compare
// when the text is parsed, so filters on users' values are built with
// TFilterNode::Compare instead.
QString QuotedFilterString(const QString& value);
