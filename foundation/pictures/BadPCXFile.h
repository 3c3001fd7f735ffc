#pragma once

#include "platform/rtl/Exceptions.h"

// A file that is not an acceptable PCX picture.
BREVANTO_EXCEPTION(EBadPCXFile, Exception);

inline constexpr const char* SBadPCXFile = "Cannot read the PCX file";
