#pragma once

#include <QString>

// File-name composition. Folders are written with "/"; a folder argument may end
// with "/" or not. An extension is given with its dot (".DTP").

// fileName unchanged when it has a folder part; otherwise dir + fileName, with one
// "/" between them unless dir already ends with one (an empty dir gives fileName).
QString DefaultPath(const QString& fileName, const QString& dir);
// fileName unchanged when it has an extension; otherwise fileName + ext.
QString DefaultExtension(const QString& fileName, const QString& ext);
// The name without its folder and without its extension.
QString ExtractBaseName(const QString& fileName);
// The name part of fileName placed in dir.
QString ForcePath(const QString& fileName, const QString& dir);
// The name part of fileName placed in the program folder.
QString ProgramDirFile(const QString& fileName);
// The base name with ext: the folder and the old extension are both dropped.
QString ForceExtension(const QString& fileName, const QString& ext);
// path without one trailing "/"; the root "/" keeps it and "" stays "".
QString RemoveBackslash(const QString& path);
