#pragma once

#include "carddoc/ObjectDefaults.h"

class TCustomIniFile;

namespace brevanto {

// The object defaults in the settings file, each group in its own section, each
// field under its own key (the groups are carddoc/ObjectDefaults.h).

// Every group from its section: a missing section or key, or a value the field
// cannot hold, gives the field's default.
TObjectDefaults ReadObjectDefaults(const TCustomIniFile& ini);
// Every group into its section, in the order of TObjectDefaults, each group's
// fields in declaration order.
void WriteObjectDefaults(TCustomIniFile& ini, const TObjectDefaults& defaults);

} // namespace brevanto
