#pragma once

#include <QString>

namespace brevanto {

// What a data file that cannot be read is renamed to, beside itself
// ("Event.dat.damaged"); when that name is taken, a number follows
// ("Event.dat.damaged.2", ...). Keeping it means the program can start again with
// an empty table without the damaged file being overwritten.
inline constexpr const char* DamagedFileSuffix = ".damaged";

// The first free name for the damaged file fileName beside it; empty when every
// name tried is taken.
QString DamagedFileName(const QString& fileName);

// Renames the damaged file to DamagedFileName; false when it stays where it is.
bool KeepDamagedFile(const QString& fileName);

} // namespace brevanto
