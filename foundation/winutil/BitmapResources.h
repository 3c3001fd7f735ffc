#pragma once

#include "platform/rtl/Exceptions.h"

#include <QImage>
#include <QString>

// The programs' named bitmaps ("bmALLTYPE" ...). A bitmap is looked up, by its
// name as given, first among the Qt resources as ":/bitmaps/<name>.png" or
// ".bmp", then in the program folder as "bitmaps/<name>.png" or ".bmp".

BREVANTO_EXCEPTION(EResNotFound, Exception);
inline constexpr const char* SResNotFound = "Resource %s not found";
inline constexpr const char* SInvalidBitmap = "Bitmap image is not valid";

// The file a bitmap of that name is read from; empty when there is none.
QString FindBitmapResource(const QString& name);
// A new picture of the named bitmap. Raises EResNotFound when there is no such
// bitmap and EInvalidGraphic when its file cannot be read as a picture.
QImage LoadBitmapResource(const QString& name);
