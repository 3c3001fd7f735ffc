#pragma once

#include "platform/db/core/TableDriver.h"

// The driver of a table format: ttParadox, ttDBase, ttFoxPro or ttASCII
// (ttDefault: Paradox, the engine's default).
const TTableDriver& TableDriver(TTableType type);
