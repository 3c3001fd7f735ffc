/*
 * Decides a file's picture kind from its content first, then from its suffix. Metafile headers
 * come first, then a BMP check whose bitmap must also decode. After that, wmf and emf files are
 * refused, pcx files go through LoadPCX with its error renamed, and everything else goes through
 * TPMultiImage.
 */
#include "carddoc/dialogs/PictureFile.h"

#include "foundation/pictures/LoadPCX.h"
#include "platform/gdi/Bitmap.h"
#include "platform/image/DamagedPicture.h"
#include "platform/image/PMultiImage.h"
#include "platform/metafile/Metafile.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QFileInfo>

std::unique_ptr<TGraphic> ReadPictureFile(const QString& fileName) {
    QFile file(fileName);
    // A file that cannot be opened raises EInvalidGraphic with its name.
    if (!file.open(QIODevice::ReadOnly))
        throw EInvalidGraphic(QStringLiteral("Cannot read %1").arg(fileName));
    const QByteArray bytes = file.readAll();
    if (TMetafile::HasEnhancedHeader(bytes) || TMetafile::HasPlaceableHeader(bytes))
        return std::make_unique<TMetafile>(bytes);
    // A BMP whose bitmap yields no image falls through to the suffix checks.
    if (TBitmap::IsBmpFile(bytes)) {
        auto bitmap = std::make_unique<TBitmap>(bytes);
        if (!bitmap->ToImage().isNull())
            return bitmap;
    }
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // A metafile or PCX file its reader refuses is named: the readers of the
    // other formats do not know these kinds.
    if (suffix == QStringLiteral("wmf") || suffix == QStringLiteral("emf"))
        throw EInvalidGraphic(PictureFileUnreadableMessage(fileName));
    if (suffix == QStringLiteral("pcx")) {
        try {
            return LoadPCX(fileName);
        } catch (const EBadPCXFile&) {
            throw EInvalidGraphic(PictureFileUnreadableMessage(fileName));
        }
    }
    return std::make_unique<TBitmap>(TBitmap::FromImage(TPMultiImage::ReadImage(fileName)));
}
