#pragma once

#include <QByteArray>
#include <QString>

// The message for a picture file in a format we read whose bytes cannot be
// read as a picture of it, naming the file.
inline constexpr const char* SPictureFileDamaged = "The picture file %s is damaged: it cannot be read.";

// The message above for the named file.
QString PictureFileDamagedMessage(const QString& fileName);

// The message for a file named as a metafile or PCX picture that its reader
// refuses: those readers cannot tell a damaged file from a kind they do not read.
inline constexpr const char* SPictureFileUnreadable =
    "The picture file %s is damaged or of a kind this program cannot read.";

// The message above for the named file.
QString PictureFileUnreadableMessage(const QString& fileName);

// True when the file's extension names a format the image readers read, so
// that a file of that name which they cannot read is damaged rather than of a
// format we do not know.
bool NamesReadableFormat(const QString& fileName);

// True when the bytes of a picture file stop before its picture ends: a JPEG
// whose last scan has no end marker after it (the JPEG reader fills what is
// missing with grey rather than fail).
bool PictureEndsEarly(const QByteArray& bytes);
