#pragma once

#include <QString>

// The desktop's default application for a MIME type ("x-scheme-handler/mailto"
// for e-mail addresses), found by the freedesktop.org rules for default
// applications, from the environment of the call
// ($XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, $XDG_DATA_HOME, $XDG_DATA_DIRS,
// $XDG_CURRENT_DESKTOP): the first usable entry the "mimeapps.list" files name
// as the default, else the first they add, else the first installed desktop
// entry that lists the type, leaving out the associations they remove.
// Returns the desktop entry's file; empty when no application takes the type.
QString DefaultApplicationFile(const QString& mimeType);
