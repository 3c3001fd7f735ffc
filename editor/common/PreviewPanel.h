#pragma once

#include <QFrame>

class QLabel;
class TBitmap;

namespace brevanto {

// The preview picture a document file carries, as the document dialogs show it:
// a sunken panel with the picture in the middle of its image area, framed by a
// thin line, or "No Preview Available" when there is none. A picture larger than
// the image area is scaled down to fit it.
class TPreviewPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int PanelSize = 177;
    static constexpr int ImageSize = 162;

    explicit TPreviewPanel(QWidget* parent = nullptr);

    // Shows bitmap (a copy of its pixels); null, empty or undecodable: none.
    void SetPreview(const TBitmap* bitmap);
    bool HasPreview() const { return FHasPreview; }

    QLabel* PreviewImage = nullptr;
    QFrame* Shape = nullptr;
    QLabel* NoPreview = nullptr;

private:
    bool FHasPreview = false;
};

} // namespace brevanto
