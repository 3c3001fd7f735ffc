#pragma once

#include <QString>

// The run-time library's file-name routines, with "/" as the folder separator.
// An extension is the text from the last "." of the name part, dot included.

inline constexpr QChar PathDelim = u'/';

// The folder part with its trailing "/" ("" when the name has no folder).
QString ExtractFilePath(const QString& fileName);
// The folder part without a trailing "/" (except for the root "/").
QString ExtractFileDir(const QString& fileName);
// The name part after the last "/".
QString ExtractFileName(const QString& fileName);
// The extension with its dot, "" when the name part has none.
QString ExtractFileExt(const QString& fileName);
// fileName with its extension replaced by ext (added when it has none).
QString ChangeFileExt(const QString& fileName, const QString& ext);

// A path read from a stored document or setting that may have been written on
// Windows: "\" becomes "/" and a leading drive letter ("C:") is dropped, so
// "C:\DATA\MERGE.DB" reads "/DATA/MERGE.DB" (and "C:C:\DATA" "/DATA": every
// leading drive goes). Every reader of stored paths goes through it; a path
// already in local form, which is what it returns, comes back unchanged.
QString LocalPathFromStored(const QString& stored);
