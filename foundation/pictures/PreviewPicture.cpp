/*
 * Builds a file's preview by trying readers in turn: LoadPCX for a name whose suffix is pcx in any
 * case, then the metafile player for bytes that start with an enhanced or placeable header, then
 * the image control's reader. A PCX file that LoadPCX rejects falls through to the later readers,
 * and a std::exception from any of those empties the result.
 */
#include "foundation/pictures/PreviewPicture.h"

#include "foundation/pictures/LoadPCX.h"
#include "platform/image/PMultiImage.h"
#include "platform/metafile/Metafile.h"

#include <exception>
#include <optional>

#include <QFile>
#include <QFileInfo>

namespace {

// The largest side of a metafile's preview picture.
constexpr int MaxMetafilePreview = 2048;

// A metafile is drawn by the metafile player; nothing when the file is none.
std::optional<TBitmap> MetafilePreview(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (!TMetafile::HasEnhancedHeader(bytes) && !TMetafile::HasPlaceableHeader(bytes))
        return std::nullopt;
    const TMetafile metafile(bytes);
    return TBitmap::FromImage(metafile.ToImage(metafile.BoundedSize(MaxMetafilePreview)));
}

bool IsPCXName(const QString& fileName) {
    // Only the last suffix counts: picture.PCX matches, picture.pcx.bak does not.
    return QFileInfo(fileName).suffix().compare(QLatin1String("pcx"), Qt::CaseInsensitive) == 0;
}

} // namespace

TPreviewPicture TPreviewPicture::Load(const QString& fileName) {
    TPreviewPicture preview;
    try {
        // A folder or a missing path yields the empty preview.
        if (!QFileInfo(fileName).isFile())
            return preview;
        if (IsPCXName(fileName)) {
            try {
                preview.Bitmap = *LoadPCX(fileName);
                return preview;
            } catch (const std::exception&) {
                // Perhaps the image library knows the file better.
            }
        }
        if (std::optional<TBitmap> metafile = MetafilePreview(fileName))
            preview.Bitmap = std::move(*metafile);
        else
            preview.Image = TPMultiImage::ReadImage(fileName);
    } catch (const std::exception&) {
        preview = TPreviewPicture();
    }
    return preview;
}
