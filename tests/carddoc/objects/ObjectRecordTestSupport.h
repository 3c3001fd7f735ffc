#pragma once

#include "carddoc/CardFile.h"
#include "tests/carddoc/CardRecordTestSupport.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QString>

class TStored;

// An object file whose root is one page object of the class, written by hand:
// the class's record of classVersion after a page object record (version 4) of
// bounds. Versions the file records as 0 are read as files without a version.
QByteArray ObjectFileBytes(const QByteArray& className, uint16_t classVersion, const TRect& bounds,
                           const QByteArray& data);

// A small Windows metafile that draws a rectangle, one inch square (96 x 96
// pixels), and one whose rectangle record misses its parameters.
QByteArray GoodWmf();
QByteArray DamagedWmf();
// A BMP file of w x h pixels of one colour.
QByteArray BmpOf(int w, int h, uint32_t rgb);
