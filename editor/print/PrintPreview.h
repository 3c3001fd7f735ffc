#pragma once

#include "foundation/dialogs/Dialog.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <functional>

#include <QImage>

class TBitBtn;
class TCanvas;
class TCard;
class TCardObject;
class TCardPage;

namespace brevanto {

class TMergeReader;

inline constexpr const char* SPrintPreviewCaption = "Print Preview";
inline constexpr const char* SFrontPage = "Front (Page %d)";
inline constexpr const char* SBackPage = "Back (Page %d)";
inline constexpr const char* SPreviewPage = "Page %d";
inline constexpr int PrintPreviewHelpContext = 10019;
inline constexpr int PrintPreviewWidth = 632;
inline constexpr int PrintPreviewHeight = 453;

// The modal preview of a document: one page at a time as a small picture of the
// paper, both sides of a two-sided layout next to each other, every panel in the
// orientation it is printed in, label and business-card sheets filled cell by
// cell, with the merge records on the cells of sheet layouts. The objects draw
// themselves with the same code as on screen and on paper.
//
// The picture is made when the page changes, never inside a paint: a paint only
// shows it. Merge records are read through a cursor of the preview's own, so the
// document's table stays on its record; each page starts at the record printing
// gives its first sheet's first cell, and both sides of a sheet show the same
// records, as printing does.
class TPrintPreviewForm : public TDialog {
    Q_OBJECT
public:
    // selected: the first object of the document window's selection, or null; its
    // control is hidden while the preview is open.
    TPrintPreviewForm(TCard& card, TCardObject* selected, QWidget* parent = nullptr);
    ~TPrintPreviewForm() override;

    // Sheets across the preview of a banner (at least 4).
    uint16_t BannerSheets() const { return FBannerSheets; }
    bool ControlHidden() const { return FControlHidden; }
    int32_t PreviewPage() const { return FPreviewPage; }
    // The paper of a side (0 front or the only side, 1 back) in client pixels.
    TRect SideFrame(int32_t side) const;
    int32_t SideCount() const;
    // What the window shows: the client area without its buttons.
    const QImage& Picture() const { return FPicture; }

    TBitBtn* Previous = nullptr;
    TBitBtn* Next = nullptr;
    TBitBtn* Print = nullptr;
    TBitBtn* Close = nullptr;
    TBitBtn* Help = nullptr;

    // The main window's Print command, run by the Print button.
    std::function<void()> OnPrint;

    void PreviousClick();
    void NextClick();
    void PrintClick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void CreateButtons();
    void SetButtons();
    void ShowPage(int32_t page);
    // Draws the picture of the page PreviewPage.
    void RenderPreview();
    void DrawSide(TCanvas& canvas, const TCardPage& page, int32_t side, TMergeReader* merge);
    void DrawSideFrame(TCanvas& canvas, int32_t side);
    // The side's panels for the cell (row, col) of a sheet.
    void DrawPanels(TCanvas& canvas, const TCardPage& page, int32_t side, int32_t row, int32_t col);
    int32_t WindowExtent() const;
    bool IsMerge() const;
    // The first record of the page's sheet, as printing takes it.
    int32_t FirstRecordOfPage() const;

    TCard& FCard;
    TCardObject* FSelected = nullptr;
    uint16_t FBannerSheets = 0;
    bool FControlHidden = false;
    int32_t FPreviewPage = 0;
    int32_t FPixelsPerInch = 96;
    QImage FPicture;
};

} // namespace brevanto
