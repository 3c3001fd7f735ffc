/*
 * Builds a fixed-size preview dialog that renders one document page into an off-screen image
 * whenever the page changes. A paint event only copies that image to the window. Each render draws
 * the paper frames of one or two sides. It then maps every panel into a frame with a scaled,
 * possibly reversed mapping and lets the panel's objects draw themselves. Sheet layouts repeat the
 * panels once per cell, and while merging they step a private record reader one record per cell.
 */
#include "editor/print/PrintPreview.h"

#include "carddoc/Card.h"
#include "carddoc/CardObject.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/FieldEvaluationScope.h"
#include "editor/merge/MergeReader.h"
#include "editor/print/PrintLayouts.h"
#include "editor/print/SheetItemClip.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/db/Table.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/MulDiv.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <optional>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace brevanto {

namespace {

// A sheet read from a damaged file may claim any number of cells; no real sheet
// has more than this many rows or columns, and more would not fit the preview.
constexpr int32_t MaxSheetCells = 100;

} // namespace

TPrintPreviewForm::TPrintPreviewForm(TCard& card, TCardObject* selected, QWidget* parent)
    : TDialog(parent), FCard(card), FSelected(selected) {
    // All setup, including the first render, happens in the constructor, so the image exists
    // before the dialog is first shown.
    FormCreate();
}

TPrintPreviewForm::~TPrintPreviewForm() {
    FormDestroy();
}

void TPrintPreviewForm::FormCreate() {
    setWindowTitle(QString::fromUtf8(SPrintPreviewCaption));
    SetHelpContext(PrintPreviewHelpContext);
    setFixedSize(PrintPreviewWidth, PrintPreviewHeight);
    // The widget's logical DPI is used when it is positive, otherwise the screen's. DrawPanels
    // scales positions by it: MulDiv(x, ppi, 100).
    FPixelsPerInch = logicalDpiX() > 0 ? logicalDpiX() : ScreenPixelsPerInch();
    // The selected object's control would cover the picture.
    if (FSelected && FSelected->IsControlVisible()) {
        FSelected->SetActive(false);
        // The flag makes the destructor reactivate only a control this dialog hid itself.
        FControlHidden = true;
    }
    if (FCard.Layout() == TCardLayout::Banner)
        FBannerSheets = static_cast<uint16_t>(std::max(4, (FCard.Sheet.LabelWidth + 599) / 600));
    // The buttons must exist first, because ShowPage calls SetButtons, which uses Previous and
    // Next.
    CreateButtons();
    ShowPage(0);
}

void TPrintPreviewForm::FormDestroy() {
    if (FControlHidden && FSelected)
        FSelected->SetActive(true);
}

void TPrintPreviewForm::CreateButtons() {
    auto button = [this](const char* caption) {
        // Each button is parented to the dialog, so Qt deletes it together with the dialog.
        auto* item = new TBitBtn(this);
        item->setText(QString::fromUtf8(caption));
        return item;
    };
    Previous = button("&Previous Page");
    Next = button("&Next Page");
    Print = button("&Print...");
    Print->SetModalResult(mrOk);
    Close = button("&Close");
    // Print and Close both carry mrOk. Close is also the default and the cancel button, so Enter
    // and Escape both act on it.
    Close->SetModalResult(mrOk);
    Close->SetDefault(true);
    Close->SetCancel(true);
    Help = new THelpButton(this);
    Previous->OnClick = [this](QObject*) { PreviousClick(); };
    Next->OnClick = [this](QObject*) { NextClick(); };
    Print->OnClick = [this](QObject*) { PrintClick(); };
    auto* buttons = new QHBoxLayout;
    for (TBitBtn* item : {Previous, Next, Print, Close, Help})
        buttons->addWidget(item);
    auto* layout = new QVBoxLayout(this);
    // The stretch pushes the button row to the bottom and leaves the area above it for the picture
    // painted at 0,0.
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void TPrintPreviewForm::SetButtons() {
    Previous->setEnabled(FPreviewPage > 0);
    // With no pages, Count() - 1 is -1, so both buttons are disabled.
    Next->setEnabled(FPreviewPage < FCard.Count() - 1);
}

void TPrintPreviewForm::PreviousClick() {
    ShowPage(FPreviewPage - 1);
}

void TPrintPreviewForm::NextClick() {
    ShowPage(FPreviewPage + 1);
}

void TPrintPreviewForm::PrintClick() {
    if (OnPrint)
        OnPrint();
}

void TPrintPreviewForm::ShowPage(int32_t page) {
    // std::max keeps the upper bound at 0 for an empty document, so the clamp cannot get an
    // inverted range.
    FPreviewPage = std::clamp(page, 0, std::max(0, FCard.Count() - 1));
    SetButtons();
    RenderPreview();
    // Only schedules a paint; paintEvent copies the image RenderPreview has already made.
    update();
}

void TPrintPreviewForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, FPicture);
}

int32_t TPrintPreviewForm::SideCount() const {
    return IsPrintTwoSidedLayout(FCard.Layout()) ? 2 : 1;
}

TRect TPrintPreviewForm::SideFrame(int32_t side) const {
    const bool portrait = FCard.Portrait;
    // The frames of A4 paper, else of Letter (or the envelope's own).
    const bool metric = FCard.Paper() == TCardPaper::A4;
    // Two-sided layouts put the front (side 0) on the left and the back (side 1) on the right.
    if (SideCount() == 2) {
        if (side == 0) {
            if (portrait)
                return metric ? TRect{62, 88, 268, 375} : TRect{62, 88, 268, 354};
            return metric ? TRect{25, 88, 312, 292} : TRect{25, 88, 291, 294};
        }
        if (portrait)
            return metric ? TRect{358, 88, 562, 375} : TRect{358, 88, 564, 354};
        return metric ? TRect{329, 88, 616, 292} : TRect{329, 88, 595, 294};
    }
    // The FBannerSheets > 0 check keeps the divisions below from dividing by zero, and the page
    // and panel are checked before GetPanel(0) is used.
    if (FCard.Layout() == TCardLayout::Banner && portrait && FBannerSheets > 0 && FCard.Count() > 0 &&
        FCard.GetPage(0)->Count() > 0) {
        const TPoint size = FCard.GetPage(0)->GetPanel(0)->Size();
        const int32_t ppi = ScreenPixelsPerInch();
        const int32_t hx = MulDiv(size.X / FBannerSheets, ppi, 100) / 2;
        const int32_t hy = MulDiv(size.Y / FBannerSheets, ppi, 100) / 2;
        // Centres a panel-sized box, scaled down by the number of sheets. A 2400-wide panel over 4
        // sheets is 600, at 96 ppi MulDiv gives 576, and half of that is 288, so the box runs from
        // 27 to 605.
        return TRect{315 - hx, 199 - hy, 317 + hx, 201 + hy};
    }
    if (portrait)
        return metric ? TRect{213, 88, 419, 375} : TRect{213, 88, 419, 354};
    if (FCard.Layout() == TCardLayout::Envelope)
        return TRect{202, 172, 430, 271};
    return metric ? TRect{172, 88, 459, 292} : TRect{183, 88, 449, 294};
}

int32_t TPrintPreviewForm::WindowExtent() const {
    // Pairs with the viewport extent of ±1 set in DrawPanels: a window extent of N makes N logical
    // units one pixel. 4 shows the page at a quarter of its size, and a poster at an eighth.
    if (FCard.Layout() == TCardLayout::Poster)
        return 8;
    if (FCard.Layout() == TCardLayout::Banner)
        return std::max<int32_t>(FBannerSheets, 1);
    return 4;
}

bool TPrintPreviewForm::IsMerge() const {
    // Merging needs a sheet layout, a named database file, a database object and an active table;
    // any one missing previews without records.
    return IsPrintSheetLayout(FCard.Layout()) && !FCard.DatabaseFile().isEmpty() && FCard.Database() &&
           FCard.Database()->Active();
}

int32_t TPrintPreviewForm::FirstRecordOfPage() const {
    // Each count is clamped to 0..MaxSheetCells before the multiplication, done in 64 bits, so the
    // product is at most 10000. Across 2 and Down 5 on page 3 gives record 30.
    const int64_t cells = int64_t{std::clamp<int32_t>(FCard.Sheet.Across, 0, MaxSheetCells)} *
                          std::clamp<int32_t>(FCard.Sheet.Down, 0, MaxSheetCells);
    // The result is capped at INT32_MAX so a very high page number cannot overflow.
    return static_cast<int32_t>(std::min<int64_t>(cells * FPreviewPage, INT32_MAX));
}

void TPrintPreviewForm::RenderPreview() {
    FPicture = QImage(PrintPreviewWidth, PrintPreviewHeight, QImage::Format_RGB32);
    // The background is the window colour, so everything outside the frames blends with the
    // dialog.
    FPicture.fill(palette().color(QPalette::Window));
    TCanvas canvas(FPicture, FPixelsPerInch);
    // The preview shows the paper: what only the screen shows stays off it.
    canvas.SetPreviewCanvas(true);
    // Frames are drawn before the page is looked up, so the paper outlines still show when there
    // is no page.
    for (int32_t side = 0; side < SideCount(); ++side)
        DrawSideFrame(canvas, side);
    const TCardPage* page = FCard.GetPage(FPreviewPage);
    if (!page)
        return;
    std::optional<TMergeReader> merge;
    // The reader is shared by both sides; each DrawSide sends it back to FirstRecordOfPage, so
    // both sides show the same records.
    if (IsMerge())
        merge.emplace(FCard);
    for (int32_t side = 0; side < SideCount(); ++side)
        DrawSide(canvas, *page, side, merge ? &*merge : nullptr);
}

void TPrintPreviewForm::DrawSideFrame(TCanvas& canvas, int32_t side) {
    // Font, brush and pen are reset on every call because earlier panel drawing can leave the
    // canvas in any state.
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.Font().SetSize(20);
    canvas.Font().SetColor(clBlue);
    canvas.Font().SetStyle(TFontStyles());
    canvas.Brush().SetColor(clWhite);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetMode(pmCopy);
    canvas.Pen().SetWidth(1);
    const TRect frame = SideFrame(side);
    canvas.Rectangle(frame);
    const char* caption = SideCount() == 1 ? SPreviewPage : side == 0 ? SFrontPage : SBackPage;
    const QString text = Format(caption, {FPreviewPage + 1});
    canvas.Brush().SetStyle(bsClear);
    // Centres the caption over its frame at y = 16. On the frame from 62 to 268, a 100-pixel-wide
    // text starts at (330 - 100) / 2 = 115.
    canvas.TextOut((frame.Left + frame.Right - canvas.TextWidth(text)) / 2, 16, text);
}

// The preview is a quarter of the screen size; an eighth for a poster, one sheet's
// width for each sheet of a banner.
void TPrintPreviewForm::DrawSide(TCanvas& canvas, const TCardPage& page, int32_t side, TMergeReader* merge) {
    canvas.SetMapMode(MM_ANISOTROPIC);
    // The viewport extent and origin are set for each panel in DrawPanels.
    canvas.SetWindowExt(WindowExtent(), WindowExtent());
    if (IsPrintSheetLayout(FCard.Layout())) {
        if (merge)
            merge->GoTo(FirstRecordOfPage());
        const int32_t down = std::min<int32_t>(FCard.Sheet.Down, MaxSheetCells);
        const int32_t across = std::min<int32_t>(FCard.Sheet.Across, MaxSheetCells);
        // Both loops stop at Eof, so a final sheet with fewer records leaves its later cells
        // empty. Without merging, every cell shows the same panels.
        for (int32_t row = 0; row < down && !(merge && merge->Eof()); ++row) {
            for (int32_t col = 0; col < across && !(merge && merge->Eof()); ++col) {
                DrawPanels(canvas, page, side, row, col);
                if (merge)
                    merge->Next();
            }
        }
    } else {
        // -1 marks "no sheet", so DrawPanels adds no cell offset.
        DrawPanels(canvas, page, side, -1, -1);
    }
    // The text mapping and origin are restored so the next DrawSideFrame draws in plain pixels.
    canvas.SetMapMode(MM_TEXT);
    canvas.SetViewportOrg(0, 0);
}

// A turned panel is drawn through a mapping that runs both axes back from the
// frame's far corner, so it shows turned by 180 degrees, as it prints. A cell of
// a sheet (row and col from 0) moves the panel to its place on the sheet.
void TPrintPreviewForm::DrawPanels(TCanvas& canvas, const TCardPage& page, int32_t side, int32_t row,
                                   int32_t col) {
    const TRect frame = SideFrame(side);
    for (int32_t i = 0; i < page.Count(); ++i) {
        TCardPanel* panel = page.GetPanel(i);
        // A panel is drawn only on the side that matches its Inside flag. On a one-sided layout
        // only side 0 is drawn, so only panels whose Inside is false appear.
        if (!panel || panel->Inside() != (side == 1))
            continue;
        TPoint origin = panel->Position();
        if (panel->Turned()) {
            // A negative extent reverses both axes from one pixel inside the frame's bottom-right
            // corner, and positions then come from FlippedPosition.
            canvas.SetViewportExt(-1, -1);
            canvas.SetViewportOrg(frame.Right - 1, frame.Bottom - 1);
            origin = panel->FlippedPosition();
        } else {
            canvas.SetViewportExt(1, 1);
            canvas.SetViewportOrg(frame.Left + 1, frame.Top + 1);
        }
        if (row >= 0) {
            const TSheetGeometry& s = FCard.Sheet;
            const TPoint cell = TurnedCellOffset(
                *panel, TPoint{s.LeftMargin + col * s.HorizontalPitch, s.TopMargin + row * s.VerticalPitch});
            origin.X += cell.X;
            origin.Y += cell.Y;
        }
        // With a 400 offset at 96 ppi, dx is 384 logical units, which is 96 pixels under a window
        // extent of 4.
        const int32_t dx = MulDiv(origin.X, FPixelsPerInch, 100);
        const int32_t dy = MulDiv(origin.Y, FPixelsPerInch, 100);
        // The clip is restored when this scope ends, before the next panel sets up its own
        // mapping.
        const TSheetItemClip clip(canvas, FCard, *panel, TPoint{dx, dy});
        const TFieldEvaluationScope fields;
        for (int32_t j = 0; j < panel->Count(); ++j) {
            if (TCardObject* obj = panel->GetItem(j))
                obj->DrawTo(canvas, dx, dy, TRenderMode::Screen);
        }
    }
}

} // namespace brevanto
