#pragma once

#include <QImage>
#include <QString>

// The picture of a PNG file (a file of the program's resources too), read with
// libpng into 8-bit ARGB. Qt's picture reader, at its first use in a process,
// looks through every image-format plug-in installed to learn which formats they
// read; icons read here at start do not wait for that. Raises EFOpenError when the
// file cannot be read and EInvalidGraphic when it is no PNG picture or a damaged
// one, each with the reason.
QImage ReadPngFile(const QString& fileName);
