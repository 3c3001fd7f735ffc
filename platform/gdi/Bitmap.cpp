#include "platform/gdi/Bitmap.h"

#include "platform/rtl/Exceptions.h"

#include <utility>

namespace {
constexpr qsizetype BmpFileHeaderSize = 14;
}

TBitmap::TBitmap(QByteArray bmpFile) : FBytes(std::move(bmpFile)) {
    if (!IsBmpFile(FBytes))
        throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
}

bool TBitmap::IsBmpFile(const QByteArray& bytes) {
    return bytes.size() >= BmpFileHeaderSize && bytes.startsWith("BM");
}
