#include "platform/image/DamagedPicture.h"

#include "platform/rtl/Format.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {
const QByteArray JpegStartOfImage("\xFF\xD8\xFF", 3);
const QByteArray JpegStartOfScan("\xFF\xDA", 2);
const QByteArray JpegEndOfImage("\xFF\xD9", 2);
} // namespace

QString PictureFileDamagedMessage(const QString& fileName) {
    return Format(SPictureFileDamaged, {QDir::toNativeSeparators(fileName)});
}

QString PictureFileUnreadableMessage(const QString& fileName) {
    return Format(SPictureFileUnreadable, {QDir::toNativeSeparators(fileName)});
}

bool NamesReadableFormat(const QString& fileName) {
    const QByteArray suffix = QFileInfo(fileName).suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

// Within a scan's coded data a 0xFF byte is followed by 0x00 or a restart
// marker, so the last start-of-scan marker is the last scan's, and the end
// marker can only come after it.
bool PictureEndsEarly(const QByteArray& bytes) {
    if (!bytes.startsWith(JpegStartOfImage))
        return false;
    const qsizetype lastScan = bytes.lastIndexOf(JpegStartOfScan);
    return lastScan < 0 || bytes.indexOf(JpegEndOfImage, lastScan + JpegStartOfScan.size()) < 0;
}
