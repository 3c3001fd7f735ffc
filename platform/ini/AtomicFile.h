#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes as the whole content of the file fileName. The bytes go into a new
// file beside the old one, every write and the flush to the disk are checked, and
// only then does the new file take the old one's place, so a failure at any point
// leaves the old file as it was and no partial file behind. A symbolic link keeps
// pointing at the file; a replaced file keeps its permissions. A failure raises
// EFCreateError naming fileName.
void SaveFileAtomically(const QString& fileName, const QByteArray& bytes);
