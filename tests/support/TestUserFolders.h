#pragma once

#include <QString>

// Points the user's configuration, data and cache folders ($XDG_CONFIG_HOME,
// $XDG_DATA_HOME, $XDG_CACHE_HOME) into folder, so that what the programs keep
// for their user stays in a test's own folder and never reaches the real home.
// The test mains point them into a folder of the test program's own.
void UseUserFoldersIn(const QString& folder);
