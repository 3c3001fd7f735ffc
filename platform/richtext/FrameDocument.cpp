#include "platform/richtext/FrameDocument.h"

#include <QByteArray>
#include <QImage>
#include <QUrl>
#include <QVariant>

namespace {

// The bytes of a "data:" address ("data:[type][;base64],payload"); empty when
// it is none or too large.
QByteArray DataAddressBytes(const QUrl& name) {
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
        return {};
    const QByteArray address = name.toEncoded(QUrl::RemoveScheme);
    const qsizetype comma = address.indexOf(',');
    if (comma < 0 || address.size() - comma > TFrameDocument::MaxCarriedBytes * 2)
        return {};
    const QByteArray header = address.left(comma);
    const QByteArray payload = QByteArray::fromPercentEncoding(address.mid(comma + 1));
    const bool base64 = header.endsWith(";base64");
    QByteArray bytes = base64 ? QByteArray::fromBase64(payload) : payload;
    return bytes.size() <= TFrameDocument::MaxCarriedBytes ? bytes : QByteArray();
}

} // namespace

TFrameDocument::TFrameDocument(QObject* parent) : QTextDocument(parent) {}

QVariant TFrameDocument::loadResource(int type, const QUrl& name) {
    // Resources added to the document never come here: QTextDocument serves
    // them itself. Only a picture carried in the text remains.
    if (type != ImageResource)
        return {};
    QImage picture;
    const QByteArray bytes = DataAddressBytes(name);
    if (!bytes.isEmpty())
        picture.loadFromData(bytes);
    if (picture.isNull()) {
        // Given no picture, Qt's picture handler would read the name as a
        // file itself: an empty one of a pixel stands in.
        picture = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
    }
    return picture;
}
