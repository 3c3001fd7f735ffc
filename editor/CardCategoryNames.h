#pragma once

#include "carddoc/CardLayout.h"

#include <QString>

namespace brevanto {

// The name of each document type, as the type lists show it: the standard
// types, the NCR paper types and the photo-paper sheets. Empty for a value that
// is no type.
QString CardCategoryName(TCardCategory category);

} // namespace brevanto
