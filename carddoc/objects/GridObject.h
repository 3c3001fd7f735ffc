#pragma once

#include "carddoc/Alignment.h"
#include "carddoc/objects/GridContent.h"
#include "carddoc/objects/TextControlObject.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/FontStyles.h"

#include <cstdint>

class TTableGrid;

// The table page object ("Grid"): columns and rows of cells framed by lines, with
// one cell colour, line colour and width, font and alignment. The object keeps
// the table (its content) and draws it, on the page, in print and in the web
// export, at the resolution of the device. While it is the only selected object
// on the window that shows its card, the user edits it in place in a table grid
// control: the control is made then from the content, hands every change back
// at once, and goes when the editing ends. Its bounds are always the table's
// size at 100 %.
class TGridObject : public TTextControlObject {
    STORED_CLASS(TGridObject)
public:
    struct TSettings {
        int32_t Columns = 4;
        int32_t Rows = 4;
        TColor Color = clWhite;
        TColor LineColor = clBlack;
        int32_t LineWidth = 1;
        QString FontName = QStringLiteral("Arial");
        int32_t FontSize = 10;
        TColor FontColor = clBlack;
        TFontStyles FontStyle;
        TAlignment Alignment = taCenter;
    };

    TGridObject(bool centerH, bool centerV, const TSettings& settings);
    ~TGridObject() override;

    // The table as it stands, with the edit under way.
    const TGridContent& Content() const;
    // The table takes content; a control being edited shows it.
    void SetContent(const TGridContent& content);
    // The table grid control the user edits the table with; null while the table
    // is not being edited.
    TTableGrid* EditingGrid() const;
    TSettings Settings() const;
    // Applies the settings in the order the table takes them.
    void ApplySettings(const TSettings& settings);
    // The cell the user edits, or edited last; a new control starts there.
    TPoint CurrentCell() const;
    // Moves the current row (column) by delta, its cells and size with it; a move
    // that would leave the table does nothing.
    void MoveCurrentRow(int32_t delta);
    void MoveCurrentColumn(int32_t delta);
    // The table was sized with the mouse: the bounds follow and the card is
    // modified.
    void RowColSized();
    // The table's settings and the object's centring changed through the
    // properties dialog: the bounds follow and the card is modified.
    void SettingsChanged();

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;
    bool IsAutoSized() const override { return true; }
    // Editing starts when the object becomes active on the window showing its
    // card, and ends (the control handing the table back and going) when it stops.
    void SetActive(bool active) override;
    void SetBounds(const TRect& r) override;
    // A window that lets the card go ends its editing.
    void AttachToWindow() override;
    void SetZoom(int percent) override;
    TRect AdjustBounds(const TRect& r) const override;
    std::unique_ptr<TCardObject> CreateDefault() const override;
    // A new object with the defaults for the kind.
    static std::unique_ptr<TCardObject> NewDefault();
    bool HasText() const override { return true; }
    bool EditProperties() override;
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override;
    QString GetTypeName() const override;
    void SpellReplaceWord(TSpellWalk& walk, const QString& newWord) override;
    void SpellBegin(TSpellWalk& walk, QString& word) override;
    void SpellNextWord(TSpellWalk& walk, QString& word) override;
    void SpellShowWord() override;

protected:
    std::unique_ptr<QWidget> CreateControl() const override;
    void SetupControl() override;
    void BeforeFreeControl() override;

private:
    void LoadVersion0(TStorage& storage);
    void LoadTable(TStorage& storage);
    // The table takes what the control has, and the cell it is at.
    void TakeBackFromControl();
    // The control, when there is one, shows the table as the object has it.
    void ShowInControl();
    // Repaints the object on the window that shows it.
    void InvalidateOnWindow();
    // Moves the current column (column) or row by delta.
    void MoveCurrentLine(bool column, int32_t delta);

    TGridContent FContent;
    // The current cell and the other corner of the selected range.
    TPoint FCurrentCell{0, 0};
    TPoint FAnchorCell{0, 0};
    // The cell of the spelling walk.
    int32_t FSpellCol = 0;
    int32_t FSpellRow = 0;
};
