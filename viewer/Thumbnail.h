#pragma once

#include <cstdint>

#include <QImage>

namespace ombrix {

// What the list keeps for one listed file: its size and, once its cell has been
// painted, its thumbnail. A picture that could not be read is remembered as such
// for the life of the listing, so that it is not read again at every paint.
class TThumbnail {
public:
    explicit TThumbnail(int64_t fileSize) : FFileSize(fileSize) {}

    int64_t FileSize() const { return FFileSize; }

    // The cached thumbnail; null until it is made.
    const QImage& Graphic() const { return FGraphic; }
    bool HasGraphic() const { return !FGraphic.isNull(); }
    void SetGraphic(QImage graphic) { FGraphic = std::move(graphic); }
    void FreeGraphic() { FGraphic = QImage(); }

    bool LoadFailed() const { return FLoadFailed; }
    void SetLoadFailed(bool failed) { FLoadFailed = failed; }

private:
    int64_t FFileSize = 0;
    QImage FGraphic;
    bool FLoadFailed = false;
};

} // namespace ombrix
