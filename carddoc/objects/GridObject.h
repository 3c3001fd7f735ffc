#pragma once

#include "carddoc/Alignment.h"
#include "carddoc/objects/TextControlObject.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/FontStyles.h"

#include <cstdint>

class TTableGrid;

// The table page object ("Grid"): columns and rows of cells framed by lines, with
// one cell colour, line colour and width, font and alignment. Its data live in
// its hosted table grid, which the user edits in place while the table is the
// only selected object; otherwise, and in print, the object draws the table
// from the grid's data at the resolution of the device. Its bounds are always
// the table's size at 100 %.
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

    // The table; made on first use.
    TTableGrid& Grid();
    const TTableGrid& Grid() const;
    TSettings Settings() const;
    // Applies the settings in the order the table takes them.
    void ApplySettings(const TSettings& settings);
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
    void SetZoom(int percent) override;
    TRect AdjustBounds(const TRect& r) const override;
    std::unique_ptr<TCardObject> CreateDefault() const override;
    // A new object with the main window's defaults for the kind.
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

private:
    void LoadVersion0(TStorage& storage);
    void LoadTable(TStorage& storage);
    // Repaints the object on the window that shows it.
    void InvalidateOnWindow();

    // The cell of the spelling walk.
    int32_t FSpellCol = 0;
    int32_t FSpellRow = 0;
};
