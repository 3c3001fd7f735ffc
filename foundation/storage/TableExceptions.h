/*
 * Declares the exceptions raised by the typed tables, all derived from ETableException, so one
 * handler catches them all. Also declares the message texts that go with them.
 */
#pragma once

#include "platform/rtl/Exceptions.h"

// Errors of the typed tables; each is raised before the table changes.
BREVANTO_EXCEPTION(ETableException, Exception);
BREVANTO_EXCEPTION(ETableMaxSize, ETableException);
BREVANTO_EXCEPTION(ETableDuplicate, ETableException);
BREVANTO_EXCEPTION(ETableStaticNoInsert, ETableException);
BREVANTO_EXCEPTION(ETableStaticNoMove, ETableException);
BREVANTO_EXCEPTION(ETableSortedNoMove, ETableException);
BREVANTO_EXCEPTION(ETableSortedNoReplace, ETableException);
BREVANTO_EXCEPTION(ETableNotOwner, ETableException);

// The %d is where the item limit goes when the message is formatted.
inline constexpr const char* STableMaxSize =
    "The table cannot be expanded because it has the maximum number of items (%d)";
inline constexpr const char* STableDuplicate = "You are trying to add a duplicate item to the table";
inline constexpr const char* STableStaticNoInsert = "You cannot use Insert on a static table";
inline constexpr const char* STableStaticNoMove = "You cannot use Move on a static table";
inline constexpr const char* STableSortedNoMove = "You cannot use Move on a sorted table";
inline constexpr const char* STableSortedNoReplace = "You cannot use Replace on a sorted table";
inline constexpr const char* STableNotOwner =
    "A table that does not own its objects cannot take an object over";
