#include "carddoc/objects/GridObject.h"

#include "carddoc/Card.h"
#include "carddoc/CardErrors.h"
#include "carddoc/Hundredths.h"
#include "carddoc/MainFormServices.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/PropertiesEditors.h"
#include "carddoc/SpellWalk.h"
#include "carddoc/objects/InplaceEdit.h"
#include "carddoc/objects/PaletteIndex.h"
#include "carddoc/objects/TableGrid.h"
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
constexpr uint16_t GridVersion = 2;

// The largest size, line width or font size a record may hold: a document keeps
// its objects within 16-bit values.
constexpr int32_t MaxStoredSize = 32767;

// A size of a record: from 0 to the largest a document holds.
int32_t CheckedSize(int32_t size) {
    if (size < 0 || size > MaxStoredSize)
        TStorage::RaiseInvalidFormat();
    return size;
}

// A count of columns or rows of a record: at least 1, at most the table's limit.
int32_t CheckedCount(int32_t count) {
    if (count < 1 || count > TTableGrid::MaxCount)
        TStorage::RaiseInvalidFormat();
    return count;
}

} // namespace

TGridObject::TGridObject(bool centerH, bool centerV, const TSettings& settings)
    : TTextControlObject(centerH, centerV) {
    ApplySettings(settings);
    SetRawBounds(ScreenToHundredthsRect(TRect{0, 0, Grid().TrueWidth(), Grid().TrueHeight()}));
}

TGridObject::~TGridObject() = default;

TTableGrid& TGridObject::Grid() {
    return static_cast<TTableGrid&>(*GetControl());
}

const TTableGrid& TGridObject::Grid() const {
    // The table is the object's data: it is made on first use, reading included.
    return const_cast<TGridObject*>(this)->Grid();
}

std::unique_ptr<QWidget> TGridObject::CreateControl() const {
    return std::make_unique<TTableGrid>();
}

void TGridObject::SetupControl() {
    Grid().OnRowColSize = [this](QObject*) { RowColSized(); };
    // Text typed into a cell is a change of the document.
    Grid().OnCellEdited = [this](QObject*) {
        if (TCard* card = GetCard())
            card->SetModified(true);
    };
}

TGridObject::TSettings TGridObject::Settings() const {
    const TTableGrid& grid = Grid();
    return TSettings{grid.ColCount(),      grid.RowCount(), grid.Color(),        grid.LineColor(),
                     grid.TrueLineWidth(), grid.FontName(), grid.TrueFontSize(), grid.FontColor(),
                     grid.FontStyle(),     grid.Alignment()};
}

void TGridObject::ApplySettings(const TSettings& s) {
    TTableGrid& grid = Grid();
    grid.SetColCount(s.Columns);
    grid.SetRowCount(s.Rows);
    grid.SetColor(s.Color);
    grid.SetLineColor(s.LineColor);
    grid.SetTrueLineWidth(s.LineWidth);
    grid.SetFontName(s.FontName);
    grid.SetTrueFontSize(s.FontSize);
    grid.SetFontColor(s.FontColor);
    grid.SetFontStyle(s.FontStyle);
    grid.SetAlignment(s.Alignment);
}

void TGridObject::InvalidateOnWindow() {
    if (TCardFormServices* form = MainForm ? MainForm->ActiveCardForm() : nullptr)
        form->InvalidateObject(this);
}

void TGridObject::RowColSized() {
    SettingsChanged();
}

void TGridObject::SettingsChanged() {
    InvalidateOnWindow();
    Realign();
    InvalidateOnWindow();
    if (TCard* card = GetCard())
        card->SetModified(true);
}

void TGridObject::AssignTo(TStored& dest) const {
    TTextControlObject::AssignTo(dest);
    auto* target = dynamic_cast<TGridObject*>(&dest);
    if (!target)
        return;
    const TTableGrid& source = Grid();
    target->ApplySettings(Settings());
    TTableGrid& grid = target->Grid();
    for (int32_t col = 0; col < source.ColCount(); ++col)
        grid.SetTrueColWidth(col, source.TrueColWidth(col));
    for (int32_t row = 0; row < source.RowCount(); ++row) {
        grid.SetTrueRowHeight(row, source.TrueRowHeight(row));
        for (int32_t col = 0; col < source.ColCount(); ++col)
            grid.SetCell(col, row, source.Cell(col, row));
    }
    grid.SetTrueWidth(source.TrueWidth());
    grid.SetTrueHeight(source.TrueHeight());
}

void TGridObject::Load(TStorage& storage) {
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
    const int32_t trueWidth = CheckedSize(storage.ReadLongint());
    const int32_t trueHeight = CheckedSize(storage.ReadLongint());
    LoadTable(storage);
    // Kept as the record has it, so that the record is written back the same.
    Grid().SetTrueWidth(trueWidth);
    Grid().SetTrueHeight(trueHeight);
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
    if (alignment > taCenter)
        TStorage::RaiseInvalidFormat();
    s.Alignment = TAlignment(alignment);
    ApplySettings(s);
    TTableGrid& grid = Grid();
    for (int32_t col = 0; col < s.Columns; ++col)
        grid.SetTrueColWidth(col, CheckedSize(storage.ReadLongint()));
    for (int32_t row = 0; row < s.Rows; ++row)
        grid.SetTrueRowHeight(row, CheckedSize(storage.ReadLongint()));
    for (int32_t row = 0; row < s.Rows; ++row) {
        for (int32_t col = 0; col < s.Columns; ++col)
            grid.SetCell(col, row, storage.ReadShortString());
    }
}

// The first records kept palette colours and byte counts, and no font, sizes or
// texts: the font comes from the defaults, the sizes share the bounds equally.
void TGridObject::LoadVersion0(TStorage& storage) {
    const TGridDefaults defaults = MainForm ? MainForm->Defaults().Grid : TGridDefaults{};
    TSettings s;
    s.Color = PaletteColor(ReadPaletteIndex(storage));
    if (storage.ReadBoolean())
        s.Color = clWhite;
    s.LineColor = PaletteColor(ReadPaletteIndex(storage));
    s.LineWidth = storage.ReadByte();
    s.Columns = CheckedCount(storage.ReadByte());
    s.Rows = CheckedCount(storage.ReadByte());
    storage.ReadBoolean();
    s.FontName = defaults.FontName;
    s.FontSize = defaults.FontSize;
    s.FontColor = defaults.FontColor;
    s.FontStyle = defaults.FontStyle;
    s.Alignment = defaults.Justification <= taCenter ? TAlignment(defaults.Justification) : taCenter;
    ApplySettings(s);
    const TRect screen = GetScreenRect();
    const int32_t width = (screen.Width() - (s.Columns + 1) * s.LineWidth) / s.Columns;
    const int32_t height = (screen.Height() - (s.Rows + 1) * s.LineWidth) / s.Rows;
    for (int32_t col = 0; col < s.Columns; ++col)
        Grid().SetTrueColWidth(col, std::max(width, 1));
    for (int32_t row = 0; row < s.Rows; ++row)
        Grid().SetTrueRowHeight(row, std::max(height, 1));
}

void TGridObject::Store(TStorage& storage) const {
    const TTableGrid& grid = Grid();
    // A short string keeps 255 bytes; a longer cell is refused, never cut.
    for (int32_t row = 0; row < grid.RowCount(); ++row) {
        for (int32_t col = 0; col < grid.ColCount(); ++col) {
            const QString refusal = TInplaceEdit::RefusalOf(grid.Cell(col, row));
            if (!refusal.isEmpty())
                throw EWriteError(refusal);
        }
    }
    storage.SetClassVersion(GridClassName, GridVersion);
    TTextControlObject::Store(storage);
    storage.WriteLongint(grid.TrueWidth());
    storage.WriteLongint(grid.TrueHeight());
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
        storage.WriteLongint(grid.TrueColWidth(col));
    for (int32_t row = 0; row < s.Rows; ++row)
        storage.WriteLongint(grid.TrueRowHeight(row));
    for (int32_t row = 0; row < s.Rows; ++row) {
        for (int32_t col = 0; col < s.Columns; ++col)
            storage.WriteShortString(grid.Cell(col, row));
    }
}

void TGridObject::SetZoom(int percent) {
    Grid().SetZoomFactor(percent);
    TTextControlObject::SetZoom(percent);
}

TRect TGridObject::AdjustBounds(const TRect& r) const {
    int32_t width = 0;
    int32_t height = 0;
    Grid().GetContentSize(width, height);
    return TTextControlObject::AdjustBounds(TRect{r.Left, r.Top, r.Left + width, r.Top + height});
}

std::unique_ptr<TCardObject> TGridObject::CreateDefault() const {
    return NewDefault();
}

std::unique_ptr<TCardObject> TGridObject::NewDefault() {
    const TGridDefaults d = MainForm ? MainForm->Defaults().Grid : TGridDefaults{};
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

// The same drawing for the page view, the preview and the printer, at the
// device's resolution: horizontal sizes by its horizontal, vertical sizes by
// its vertical pixels per inch.
void TGridObject::Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) {
    const TTableGrid& grid = Grid();
    const TTableLayout layout =
        grid.ScaledLayout(TPoint{canvas.PixelsPerInchX(), canvas.PixelsPerInchY()}, ScreenPixelsPerInch());
    const TRect r = OffsetRect(GetDeviceRect(canvas), dx, dy);
    TTableGrid::DrawTable(canvas, r, layout, grid.Look(),
                          [&grid](int32_t col, int32_t row) { return grid.Cell(col, row); });
}

QString TGridObject::GetTypeName() const {
    return QStringLiteral("Grid");
}

// The walk goes over the cells row by row; a placeholder left open at the end of
// a cell ends there, so later cells are still checked.
void TGridObject::SpellBegin(TSpellWalk& walk, QString& word) {
    FSpellCol = 0;
    FSpellRow = 0;
    walk.Text = Grid().Cell(0, 0);
    walk.Pos = 0;
    SpellNextWord(walk, word);
}

void TGridObject::SpellNextWord(TSpellWalk& walk, QString& word) {
    const TTableGrid& grid = Grid();
    for (;;) {
        word = walk.ScanWord();
        if (!word.isEmpty())
            return;
        if (++FSpellCol >= grid.ColCount()) {
            FSpellCol = 0;
            if (++FSpellRow >= grid.RowCount()) {
                word = QString();
                return;
            }
        }
        walk.Text = grid.Cell(FSpellCol, FSpellRow);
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
    Grid().SetCell(FSpellCol, FSpellRow, walk.Text);
    InvalidateOnWindow();
}

void TGridObject::SpellShowWord() {
    TTextControlObject::SpellShowWord();
    Grid().SetCurrentCell(FSpellCol, FSpellRow);
}
