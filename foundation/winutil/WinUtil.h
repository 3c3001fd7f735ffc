#pragma once

// The WinUtil routines in one include: message boxes, busy cursor, window-update
// lock, exception handler, and the helpers over windows, devices, files and help.
#include "foundation/winutil/Application.h"
#include "foundation/winutil/BitmapResources.h"
#include "foundation/winutil/BusyCursor.h"
#include "foundation/winutil/CanvasRoutines.h"
#include "foundation/winutil/ComponentTexts.h"
#include "foundation/winutil/Drives.h"
#include "foundation/winutil/ExceptionHandler.h"
#include "foundation/winutil/Folders.h"
#include "foundation/winutil/HelpCommands.h"
#include "foundation/winutil/InputState.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/PointRoutines.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "foundation/winutil/TextFiles.h"
#include "foundation/winutil/VersionString.h"
#include "foundation/winutil/WindowUpdateLock.h"
