#pragma once

#include <QString>

// Deletes folder with everything in it: files of any kind (hidden ones and
// read-only ones too) and subfolders, whose permissions are widened first so that
// their contents can go. A symbolic link inside goes as a link; what it points to
// stays. Errors of single deletions are ignored. The current folder never changes.
// A folder that does not exist, is not a folder (a file, a link), cannot be listed
// or is the root deletes nothing. Returns true when the folder is gone.
bool DeleteDirectory(const QString& folder);
