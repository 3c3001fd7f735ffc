#pragma once

#include <QImage>
#include <QString>

namespace ombrix {

// Reading the files the viewer shows. A file's kind follows its key, the extension
// without its dot, cut to three characters and in upper case (".jpeg" is "JPE",
// ".Bmp" is "BMP"); the newer picture formats, whose extensions are longer or
// share their first letters with other kinds of file (".webp", ".webm"), are
// known by their whole extension.

enum class TPictureKind {
    pkBitmap,   // BMP, GIF, JPG, PCX, PNG, TIF, and SVG, SVGZ, WEBP: a picture read into a bitmap
    pkMetafile, // WMF: a metafile, drawn by the metafile player
    pkIcon,     // ICO: an icon file
    pkVideo,    // AVI, MOV, MPG: a video, when the media types know it
    pkOther     // anything else: shown by its program's icon
};

QString PictureKey(const QString& fileName);
TPictureKind PictureKindOfKey(const QString& key);
// The kind of a file: by its key, or for a key the table does not know, by its
// whole extension (case-blind).
TPictureKind PictureKindOfFile(const QString& fileName);

// The picture of a bitmap file at full size, in 24-bit colour, with its
// transparency when it has any. Raises EInvalidGraphic when it cannot be read or
// has no area.
QImage ReadPicture(const QString& fileName);

// The thumbnail of a bitmap file for a cell cellWidth wide: ScaleToCell's size, the
// picture fitted into it (FitBitmapInBox) on a transparent ground, so that the
// cell's background shows around the picture and through its transparent parts.
// A JPEG is decoded at the smallest scale that still covers that size, a drawing
// (SVG) is drawn at that size. Raises EInvalidGraphic when the file cannot be
// read or the picture has no area. Safe to call from any thread.
QImage ReadThumbnail(const QString& fileName, int cellWidth);

// The picture of a metafile drawn on white: fitted to the cell as ScaleToCell
// says when cellWidth is above 0, else at the metafile's own size (no side above
// MaxMetafilePicture pixels). Raises EInvalidGraphic when the file is not a
// metafile, has no area or is damaged.
QImage ReadMetafilePicture(const QString& fileName, int cellWidth);
inline constexpr int MaxMetafilePicture = 4096;

// The picture of an icon file (its first image). Raises EInvalidGraphic when it
// cannot be read as one.
QImage LoadIconFile(const QString& fileName);

} // namespace ombrix
