#pragma once

#include <cstdint>

#include <QByteArray>

// A metafile picture kept as its exact bytes: an enhanced metafile, or a Windows
// metafile with its 22-byte placeable header. The header is recognised here;
// the records are checked when the metafile is played.
class TMetafile {
public:
    TMetafile() = default;
    // Raises EInvalidGraphic when the bytes are neither kind of metafile.
    explicit TMetafile(QByteArray bytes);

    bool Empty() const { return FBytes.isEmpty(); }
    bool Enhanced() const { return FEnhanced; }
    const QByteArray& Bytes() const { return FBytes; }

    static bool HasEnhancedHeader(const QByteArray& bytes);
    static bool HasPlaceableHeader(const QByteArray& bytes);
    // The size the metafile's own header gives for the whole metafile, in bytes
    // (for a placeable metafile including its placeable header); -1 when the bytes
    // are not a metafile.
    static int64_t DeclaredSize(const QByteArray& bytes);

private:
    QByteArray FBytes;
    bool FEnhanced = false;
};
