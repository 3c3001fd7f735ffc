/*
 * Implements the table page object, which keeps its table in a TGridContent and, while it is
 * edited, also has a TTableGrid control holding a working copy; Content() reads that copy when the
 * control exists. Edits flow back to the object through TakeBackFromControl, which runs from the
 * control's change callbacks, before the control is freed, and before the object changes the table
 * itself. Changes the object makes reach the control through ShowInControl. Load reads three
 * record layouts and checks every size and count, while Store writes only the newest. Drawing
 * scales the 100 % sizes to the canvas, and the spelling walk goes from cell to cell using
 * FSpellCol and FSpellRow.
 */
#include "carddoc/objects/GridObject.h"

#include "carddoc/Card.h"
#include "carddoc/CardErrors.h"
#include "carddoc/Hundredths.h"
#include "carddoc/MainFormServices.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/PropertiesEditors.h"
#include "carddoc/SpellWalk.h"
#include "carddoc/controls/InplaceEdit.h"
#include "carddoc/controls/TableGrid.h"
#include "carddoc/objects/KindDefaults.h"
#include "carddoc/objects/PaletteIndex.h"
#include "carddoc/painters/TablePainter.h"
#include "foundation/storage/Storage.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/ansi/AnsiStrings.h"
#include "platform/gdi/Canvas.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Rects.h"

#include <algorithm>

DEFINE_STORED_CLASS(TGridObject, TTextControlObject)

namespace {

const QString GridClassName = QStringLiteral("TGridObject");
// Store always writes this version; Load handles any version from 2 up in the same way.
constexpr uint16_t GridVersion = 2;

// The largest size, line width or font size a record may hold: a document keeps
// its objects within 16-bit values.
constexpr int32_t MaxStoredSize = 32767;

// A size of a record: from 0 to the largest a document holds.
int32_t CheckedSize(int32_t size) {
    // A negative size, or one above MaxStoredSize such as 40000, stops the load with an
    // invalid-format error.
    if (size < 0 || size > MaxStoredSize)
        TStorage::RaiseInvalidFormat();
    return size;
}

// A count of columns or rows of a record: at least 1, at most the table's limit.
int32_t CheckedCount(int32_t count) {
    if (count < 1 || count > TGridContent::MaxCount)
        TStorage::RaiseInvalidFormat();
    return count;
}

} // namespace

TGridObject::TGridObject(bool centerH, bool centerV, const TSettings& settings)
    : TTextControlObject(centerH, centerV) {
    ApplySettings(settings);
    // At this point the kept size is the table's own extent, because the resizing in ApplySettings
    // made FollowContentSize copy it, so the bounds match the table.
    SetRawBounds(ScreenToHundredthsRect(TRect{0, 0, FContent.KeptWidth(), FContent.KeptHeight()}));
}

TGridObject::~TGridObject() = default;

TTableGrid* TGridObject::EditingGrid() const {
    // The cast holds because CreateControl makes only TTableGrid controls.
    return static_cast<TTableGrid*>(Control());
}

const TGridContent& TGridObject::Content() const {
    // The reference comes from the control and lives only as long as the control does.
    if (const TTableGrid* grid = EditingGrid())
        return grid->Content();
    return FContent;
}

void TGridObject::SetContent(const TGridContent& content) {
    FContent = content;
    ShowInControl();
}

TPoint TGridObject::CurrentCell() const {
    if (const TTableGrid* grid = EditingGrid())
        return TPoint{grid->Col(), grid->Row()};
    return FCurrentCell;
}

std::unique_ptr<QWidget> TGridObject::CreateControl() const {
    auto grid = std::make_unique<TTableGrid>();
    grid->SetContent(FContent);
    // The selection's corners are the anchor and the current cell, in that order, so a range
    // selected earlier comes back as it was.
    grid->SetSelection(TRect{FAnchorCell.X, FAnchorCell.Y, FCurrentCell.X, FCurrentCell.Y});
    return grid;
}

void TGridObject::SetupControl() {
    TTableGrid& grid = *EditingGrid();
    // Every change the user makes is the table's at once, so that none is lost
    // whenever the control goes.
    grid.OnRowColSize = [this](QObject*) {
        TakeBackFromControl();
        RowColSized();
    };
    grid.OnCellEdited = [this](QObject*) {
        TakeBackFromControl();
        if (TCard* card = GetCard())
            card->SetModified(true);
    };
}

void TGridObject::TakeBackFromControl() {
    const TTableGrid* grid = EditingGrid();
    if (!grid)
        return;
    FContent = grid->Content();
    const TRect s = grid->Selection();
    FCurrentCell = TPoint{grid->Col(), grid->Row()};
    // On each axis the anchor is the selection edge opposite the current cell: with columns 1 to 3
    // selected and the current cell in column 1, the anchor's column is 3.
    FAnchorCell = TPoint{grid->Col() == s.Left ? s.Right : s.Left, grid->Row() == s.Top ? s.Bottom : s.Top};
}

void TGridObject::ShowInControl() {
    if (TTableGrid* grid = EditingGrid())
        grid->SetContent(FContent);
}

void TGridObject::BeforeFreeControl() {
    TakeBackFromControl();
}

void TGridObject::SetActive(bool active) {
    const TCardFormServices* form = GetCardForm();
    // The table is edited only on the window that shows its card.
    if (active && form && form->PageCanvas()) {
        GetControl();
        TTextControlObject::SetActive(true);
        return;
    }
    // The editing ends: the control hands the table back and goes.
    FreeControl();
}

// Without a control there is nothing to place: the rectangle is all.
void TGridObject::SetBounds(const TRect& r) {
    // Only a live control needs placing by the text-control base.
    if (EditingGrid())
        TTextControlObject::SetBounds(r);
    else
        TCardObject::SetBounds(r);
}

void TGridObject::AttachToWindow() {
    if (!EditingGrid())
        return;
    // Off the window the editing ends.
    if (GetCardForm())
        TTextControlObject::AttachToWindow();
    else
        FreeControl();
}

void TGridObject::SetZoom(int percent) {
    TTableGrid* grid = EditingGrid();
    if (!grid) {
        TCardObject::SetZoom(percent);
        return;
    }
    // Only the control takes the zoom; the stored sizes stay at 100 %.
    grid->SetZoomFactor(percent);
    TTextControlObject::SetZoom(percent);
}

TGridObject::TSettings TGridObject::Settings() const {
    // Read from Content(), so the result includes edits still in the control.
    const TGridContent& c = Content();
    return TSettings{c.ColCount(), c.RowCount(), c.Color(),     c.LineColor(), c.LineWidth(),
                     c.FontName(), c.FontSize(), c.FontColor(), c.FontStyle(), c.Alignment()};
}

void TGridObject::ApplySettings(const TSettings& s) {
    // The control's edits are taken back first; otherwise ShowInControl at the end would overwrite
    // them with the older FContent.
    TakeBackFromControl();
    // The counts are set first, clamped to 1..MaxCount, so that the size changes that follow apply
    // to the final shape.
    FContent.SetColCount(s.Columns);
    FContent.SetRowCount(s.Rows);
    FContent.SetColor(s.Color);
    FContent.SetLineColor(s.LineColor);
    FContent.SetLineWidth(s.LineWidth);
    FContent.SetFontName(s.FontName);
    FContent.SetFontSize(s.FontSize);
    FContent.SetFontColor(s.FontColor);
    FContent.SetFontStyle(s.FontStyle);
    FContent.SetAlignment(s.Alignment);
    ShowInControl();
}

void TGridObject::MoveCurrentRow(int32_t delta) {
    MoveCurrentLine(false, delta);
}

void TGridObject::MoveCurrentColumn(int32_t delta) {
    MoveCurrentLine(true, delta);
}

void TGridObject::MoveCurrentLine(bool column, int32_t delta) {
    // Taking back first makes FCurrentCell the cell the control is at now.
    TakeBackFromControl();
    int32_t& current = column ? FCurrentCell.X : FCurrentCell.Y;
    const int32_t target = current + delta;
    // From row 2, a delta of -1 moves the row to 1; a delta of -3 would give -1 and nothing
    // happens.
    if (target < 0 || target >= (column ? FContent.ColCount() : FContent.RowCount()) || delta == 0)
        return;
    if (column)
        FContent.MoveColumn(current, target);
    else
        FContent.MoveRow(current, target);
    current = target;
    // The selection shrinks to the moved cell.
    FAnchorCell = FCurrentCell;
    ShowInControl();
    if (TTableGrid* grid = EditingGrid())
        grid->SetCurrentCell(FCurrentCell.X, FCurrentCell.Y);
}

void TGridObject::InvalidateOnWindow() {
    if (TCardFormServices* form = GetCardForm())
        form->InvalidateObject(this);
}

void TGridObject::RowColSized() {
    SettingsChanged();
}

void TGridObject::SettingsChanged() {
    // Repainting before and after Realign covers both the area the table had and the area it has
    // now.
    InvalidateOnWindow();
    Realign();
    InvalidateOnWindow();
    if (TCard* card = GetCard())
        card->SetModified(true);
}

void TGridObject::AssignTo(TStored& dest) const {
    TTextControlObject::AssignTo(dest);
    // Content() is used so that an edit under way goes into the copy.
    if (auto* target = dynamic_cast<TGridObject*>(&dest))
        target->SetContent(Content());
}

void TGridObject::Load(TStorage& storage) {
    // The version is read before the base's Load.
    const uint16_t version = storage.GetClassVersion(GridClassName);
    TTextControlObject::Load(storage);
    if (version == 0) {
        LoadVersion0(storage);
        return;
    }
    if (version < 2) {
        // The size kept is the table's own.
        LoadTable(storage);
        return;
    }
    const int32_t keptWidth = CheckedSize(storage.ReadLongint());
    const int32_t keptHeight = CheckedSize(storage.ReadLongint());
    // The kept size is applied after LoadTable because the sizes it sets go through
    // FollowContentSize, which would replace a kept size set earlier.
    LoadTable(storage);
    // Kept as the record has it, so that the record is written back the same.
    TGridContent content = FContent;
    content.SetKeptWidth(keptWidth);
    content.SetKeptHeight(keptHeight);
    SetContent(content);
}

void TGridObject::LoadTable(TStorage& storage) {
    TSettings s;
    s.Columns = CheckedCount(storage.ReadLongint());
    s.Rows = CheckedCount(storage.ReadLongint());
    s.Color = storage.ReadColor();
    s.LineColor = storage.ReadColor();
    s.LineWidth = CheckedSize(storage.ReadLongint());
    s.FontName = storage.ReadShortString();
    s.FontSize = CheckedSize(storage.ReadLongint());
    s.FontColor = storage.ReadColor();
    s.FontStyle = TFontStyles::FromByte(storage.ReadByte());
    const uint8_t alignment = storage.ReadByte();
    // Any alignment byte beyond taCenter is refused.
    if (alignment > taCenter)
        TStorage::RaiseInvalidFormat();
    s.Alignment = TAlignment(alignment);
    // ApplySettings gives the table its shape first; the widths, heights and cells are then read
    // in the same order that Store writes them.
    ApplySettings(s);
    TGridContent content = FContent;
    for (int32_t col = 0; col < s.Columns; ++col)
        content.SetColWidth(col, CheckedSize(storage.ReadLongint()));
    for (int32_t row = 0; row < s.Rows; ++row)
        content.SetRowHeight(row, CheckedSize(storage.ReadLongint()));
    for (int32_t row = 0; row < s.Rows; ++row) {
        for (int32_t col = 0; col < s.Columns; ++col)
            content.SetCell(col, row, storage.ReadShortString());
    }
    SetContent(content);
}

// The first records kept palette colours and byte counts, and no font, sizes or
// texts: the font comes from the defaults, the sizes share the bounds equally.
void TGridObject::LoadVersion0(TStorage& storage) {
    const TGridDefaults& defaults = KindDefaults().Grid;
    TSettings s;
    // Colours come as palette indexes; a set flag after the cell colour makes the cells white.
    s.Color = PaletteColor(ReadPaletteIndex(storage));
    if (storage.ReadBoolean())
        s.Color = clWhite;
    s.LineColor = PaletteColor(ReadPaletteIndex(storage));
    s.LineWidth = storage.ReadByte();
    s.Columns = CheckedCount(storage.ReadByte());
    s.Rows = CheckedCount(storage.ReadByte());
    // Read only to move past it.
    storage.ReadBoolean();
    s.FontName = defaults.FontName;
    s.FontSize = defaults.FontSize;
    s.FontColor = defaults.FontColor;
    s.FontStyle = defaults.FontStyle;
    s.Alignment = defaults.Justification <= taCenter ? TAlignment(defaults.Justification) : taCenter;
    ApplySettings(s);
    const TRect screen = GetScreenRect();
    // Each column gets an equal share of the bounds after the lines: for a width of 300, four
    // columns and a line width of 1, (300 − 5) / 4 gives 73.
    const int32_t width = (screen.Width() - (s.Columns + 1) * s.LineWidth) / s.Columns;
    const int32_t height = (screen.Height() - (s.Rows + 1) * s.LineWidth) / s.Rows;
    TGridContent content = FContent;
    for (int32_t col = 0; col < s.Columns; ++col)
        content.SetColWidth(col, std::max(width, 1));
    for (int32_t row = 0; row < s.Rows; ++row)
        content.SetRowHeight(row, std::max(height, 1));
    SetContent(content);
}

void TGridObject::Store(TStorage& storage) const {
    const TGridContent& c = Content();
    // A short string keeps 255 bytes; a longer cell is refused, never cut.
    for (int32_t row = 0; row < c.RowCount(); ++row) {
        for (int32_t col = 0; col < c.ColCount(); ++col) {
            const QString refusal = TInplaceEdit::RefusalOf(c.Cell(col, row));
            if (!refusal.isEmpty())
                throw EWriteError(refusal);
        }
    }
    storage.SetClassVersion(GridClassName, GridVersion);
    TTextControlObject::Store(storage);
    // The kept size comes first, which is the order Load expects for version 2.
    storage.WriteLongint(c.KeptWidth());
    storage.WriteLongint(c.KeptHeight());
    const TSettings s = Settings();
    storage.WriteLongint(s.Columns);
    storage.WriteLongint(s.Rows);
    storage.WriteColor(s.Color);
    storage.WriteColor(s.LineColor);
    storage.WriteLongint(s.LineWidth);
    storage.WriteShortString(s.FontName);
    storage.WriteLongint(s.FontSize);
    storage.WriteColor(s.FontColor);
    storage.WriteByte(s.FontStyle.ToByte());
    storage.WriteByte(s.Alignment);
    for (int32_t col = 0; col < s.Columns; ++col)
        storage.WriteLongint(c.ColWidth(col));
    for (int32_t row = 0; row < s.Rows; ++row)
        storage.WriteLongint(c.RowHeight(row));
    for (int32_t row = 0; row < s.Rows; ++row) {
        for (int32_t col = 0; col < s.Columns; ++col)
            storage.WriteShortString(c.Cell(col, row));
    }
}

TRect TGridObject::AdjustBounds(const TRect& r) const {
    int32_t width = 0;
    int32_t height = 0;
    Content().GetContentSize(width, height);
    // Only r's top-left corner is used; the width and height always come from the table.
    return TTextControlObject::AdjustBounds(TRect{r.Left, r.Top, r.Left + width, r.Top + height});
}

std::unique_ptr<TCardObject> TGridObject::CreateDefault() const {
    return NewDefault();
}

std::unique_ptr<TCardObject> TGridObject::NewDefault() {
    const TGridDefaults& d = KindDefaults().Grid;
    const TSettings settings{
        d.Columns,   d.Rows,
        d.Color,     d.LineColor,
        d.LineWidth, d.FontName,
        d.FontSize,  d.FontColor,
        d.FontStyle, d.Justification <= taCenter ? TAlignment(d.Justification) : taCenter};
    return std::make_unique<TGridObject>(d.CenterHorizontally, d.CenterVertically, settings);
}

bool TGridObject::EditProperties() {
    return EditObjectProperties(*this);
}

// The same drawing for the page view, the preview, the printer and the web
// export, at the device's resolution: horizontal sizes by its horizontal,
// vertical sizes by its vertical pixels per inch.
void TGridObject::Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) {
    const TGridContent& content = Content();
    const TTableLayout layout =
        content.ScaledLayout(TPoint{canvas.PixelsPerInchX(), canvas.PixelsPerInchY()}, ScreenPixelsPerInch());
    const TRect r = OffsetRect(GetDeviceRect(canvas), dx, dy);
    TTablePainter::Draw(canvas, r, layout, content.Look(),
                        [&content](int32_t col, int32_t row) { return content.Cell(col, row); });
}

QString TGridObject::GetTypeName() const {
    return QStringLiteral("Grid");
}

// The walk goes over the cells row by row; a placeholder left open at the end of
// a cell ends there, so later cells are still checked.
void TGridObject::SpellBegin(TSpellWalk& walk, QString& word) {
    FSpellCol = 0;
    FSpellRow = 0;
    walk.Text = Content().Cell(0, 0);
    walk.Pos = 0;
    SpellNextWord(walk, word);
}

void TGridObject::SpellNextWord(TSpellWalk& walk, QString& word) {
    const TGridContent& content = Content();
    for (;;) {
        // When a cell has no more words, the walk moves on to the next cell, column after column
        // and then row after row: with two columns, after (1, 0) comes (0, 1). An empty word after
        // the last cell ends the walk.
        word = walk.ScanWord();
        if (!word.isEmpty())
            return;
        if (++FSpellCol >= content.ColCount()) {
            FSpellCol = 0;
            if (++FSpellRow >= content.RowCount()) {
                word = QString();
                return;
            }
        }
        // The text is read again through Content() for each cell, so edits made in the control are
        // included.
        walk.Text = content.Cell(FSpellCol, FSpellRow);
        walk.Pos = 0;
    }
}

void TGridObject::SpellReplaceWord(TSpellWalk& walk, const QString& newWord) {
    QString text = walk.Text;
    text.replace(walk.WordStart, walk.WordLength, newWord);
    // A replacement that the cell cannot keep is refused, the cell unchanged.
    const QString refusal = TInplaceEdit::RefusalOf(text);
    if (!refusal.isEmpty())
        throw ECardError(refusal);
    walk.ReplaceWord(newWord);
    TGridContent content = Content();
    content.SetCell(FSpellCol, FSpellRow, walk.Text);
    // SetContent also updates a live control with the new cell text.
    SetContent(content);
    InvalidateOnWindow();
}

void TGridObject::SpellShowWord() {
    TTextControlObject::SpellShowWord();
    // Anchor and current cell are set to the same cell, so a control made later selects just that
    // cell.
    FCurrentCell = FAnchorCell = TPoint{FSpellCol, FSpellRow};
    if (TTableGrid* grid = EditingGrid())
        grid->SetCurrentCell(FSpellCol, FSpellRow);
}
