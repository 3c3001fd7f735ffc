#pragma once

#include <memory>

#include <QString>

class TGraphic;

// The picture of a file as the picture object keeps it: a metafile's bytes as
// they are, a BMP file's bytes as they are, a PCX file through its reader, and
// every other format through the image readers as a bitmap. Raises
// EInvalidGraphic when the file is no picture.
std::unique_ptr<TGraphic> ReadPictureFile(const QString& fileName);
