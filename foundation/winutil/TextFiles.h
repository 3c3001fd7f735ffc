#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// Text files of lines in Windows-1252.

inline constexpr const char* SFReadError = "Cannot read file %s";

// The lines of the text file fileName; lines end with CR LF, LF or CR, and a last
// line without an ending counts. A missing file gives an empty list. A file that
// cannot be opened raises EFOpenError; a read error, also one met part way,
// raises EReadError (SFReadError): no partial list passes for the whole file.
QStringList LoadStringsFromFile(const QString& fileName);
// The same for the rest of an open device; fileName names it in the error.
QStringList LoadStringsFromDevice(QIODevice& device, const QString& fileName);
// The lines of text split at CR LF, LF and CR.
QStringList SplitTextLines(const QString& text);

// Replaces the file fileName with lines, each followed by CR LF. The old file stays
// as it was when writing fails, which raises EFCreateError.
void SaveStringsToFile(const QString& fileName, const QStringList& lines);
