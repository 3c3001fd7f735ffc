#pragma once

#include <QString>

// The folders where the suite keeps each user's own files, as Linux programs
// keep them: what a program writes never goes to the program folder, which holds
// what ships and may be read-only.
//
// Settings go to $XDG_CONFIG_HOME/brevanto (else ~/.config/brevanto), the user's
// data (events, templates) to $XDG_DATA_HOME/brevanto (else
// ~/.local/share/brevanto), scratch files to $XDG_CACHE_HOME/brevanto (else
// ~/.cache/brevanto). A variable that is unset, empty or not an absolute path
// counts as unset. The folders are made when first asked for.

// The name of the suite's folder in each of the user's folders.
inline constexpr const char* UserFolderName = "brevanto";

QString UserConfigFolder();
QString UserDataFolder();
QString UserCacheFolder();

// The user's documents folder (the desktop's, $HOME/Documents when it names
// none), else the home folder when that folder does not exist: where the file
// dialogs start and where printing to a file offers its file.
QString UserDocumentsFolder();

// The user's copy of a file that ships in the program folder: fileName in
// userFolder. The first time it is asked for, when the user has no copy yet,
// the program folder's file of that name (if any) is copied there, so that the
// user starts from what shipped. Returns the path of the user's copy, whether it
// exists or not.
QString SeededUserFile(const QString& userFolder, const QString& fileName, const QString& programFolder);
// The same for a folder: when the user has no folder name in userFolder yet, the
// program folder's folder of that name is copied there with everything in it,
// each file keeping its modification time (so that what was catalogued of the
// files stays true of the copies). Returns the path of the user's folder.
QString SeededUserFolder(const QString& userFolder, const QString& name, const QString& programFolder);
