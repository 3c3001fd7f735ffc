#pragma once

#include "carddoc/HeadlineStyle.h"
#include "carddoc/HeadlineText.h"
#include "carddoc/objects/PaletteIndex.h"
#include "carddoc/objects/Replacement.h"
#include "carddoc/objects/TextControlObject.h"

#include <cstdint>
#include <memory>

#include <QString>

// A headline: a few lines of display text drawn with effects. The text may hold
// merge placeholders: "<field>" shows the field's value in the current record of
// the card's merge table, "[prompt]" a text the user types when the document is
// personalized. The object keeps the text as typed, its placeholders and its
// direction; the look (font, colours, effects, border) lives in its label, a
// THeadlineText, which also holds the lines shown (the text with the placeholders
// substituted). The label is a value of the object, no control: the card draws
// it, and the properties dialog is where a headline is edited.
class THeadlineObject : public TTextControlObject {
    STORED_CLASS(THeadlineObject)
public:
    THeadlineObject(bool centerH, bool centerV);
    ~THeadlineObject() override;

    // The wizard's headline. border: colour index in the low byte, size in the
    // high byte; shadow: byte 0 the kind (0 none, 1 up-left, 2 up-right, 3
    // down-left, 4 down-right), byte 1 the colour value, byte 2 the depth.
    static std::unique_ptr<THeadlineObject>
    CreateSimple(bool centerH, bool centerV, TPaletteIndex backColorIndex, bool transparent, uint16_t border,
                 const QString& fontName, int32_t fontSize, TColor fontColor, TFontStyles fontStyle,
                 const QString& text, TAlignment alignment, int32_t shadow, bool deleteBlankLines);
    // A headline with the main window's defaults for headlines (plain on a banner).
    static std::unique_ptr<THeadlineObject> CreateFromDefaults();
    // Every setting of the label at once, and the direction.
    static std::unique_ptr<THeadlineObject>
    CreateStyled(bool centerH, bool centerV, const THeadlineStyle& style, TTextDirection direction);

    // The text as typed, lines separated by CR LF, placeholders included.
    const QString& Text() const { return FText; }
    // Only the text: ParseReplacements and RefreshText follow when the caller
    // wants them.
    void SetText(const QString& text) { FText = text; }
    TTextDirection TextDirection() const { return FTextDirection; }
    // Also the label's, which then refits.
    void SetTextDirection(TTextDirection direction);
    const TReplacementTable& Replacements() const { return *FReplacements; }
    TReplacementTable& Replacements() { return *FReplacements; }

    // The label that holds the look.
    THeadlineText& GetHeadlineText();
    const TFont& GetFont() { return GetHeadlineText().Font(); }

    // Rebuilds the placeholders from the text; the values typed are lost.
    void ParseReplacements();
    // The shown lines: the text with each placeholder's value in its place.
    QString SubstitutedText() const;
    // Refits the label and sizes the object to it, top-left kept.
    void FitToLabel();
    // Breaks each line of the text at blanks outside placeholders where it would
    // grow wider than widthPixels (screen pixels, in the label's font); a word
    // wider than that keeps a line of its own. The placeholders keep the values
    // typed for them. RefreshText shows the new lines.
    void WrapText(int32_t widthPixels);
    // What OK of the properties dialog gives the headline: the text (placeholders
    // parsed anew), the look of the dialog's preview, the centring and the
    // direction; then the prompts are asked, the window repaints the area before
    // and after, and the card is marked modified.
    void ApplyProperties(const QString& text, const THeadlineText& look, bool centerH, bool centerV,
                         TTextDirection direction);

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

    bool IsAutoSized() const override { return true; }
    TRect AdjustBounds(const TRect& r) const override;
    std::unique_ptr<TCardObject> CreateDefault() const override;
    bool HasText() const override { return true; }
    bool EditProperties() override;
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override;
    bool HasMergeFields() const override { return true; }
    bool Personalize() override;
    void RefreshText() override;
    QString GetTypeName() const override { return QStringLiteral("Headline"); }
    void SpellReplaceWord(TSpellWalk& walk, const QString& newWord) override;
    void SpellBegin(TSpellWalk& walk, QString& word) override;
    void SpellNextWord(TSpellWalk& walk, QString& word) override;
    std::optional<QString> DisplayText() const override { return FText; }
    void BindDatabase(TTable* table) override;

    // The class version Store writes.
    static constexpr uint16_t ClassVersion = 3;

protected:
    std::unique_ptr<QWidget> CreateControl() const override;
    bool IsGraphicControl() const override { return true; }

private:
    THeadlineText& Label() const;
    void LoadCurrent(TStorage& storage, uint16_t version);
    void LoadFormer(TStorage& storage, uint16_t version);
    // The look of a former record: the size shrinks by 2 points, the shadow kind.
    void ApplyFormerLook(int32_t fontSize, uint8_t shadowKind, uint8_t shadowColor, uint8_t shadowDepth);
    void ReadReplacements(TStorage& storage);
    // Every stored position lies in the text, in text order; a damaged file
    // otherwise.
    void CheckPositions() const;
    // Later placeholders follow a change of length at index (0-based).
    void ShiftPositions(int32_t index, int32_t delta);

    std::unique_ptr<TReplacementTable> FReplacements;
    // Every constructor makes it, the empty instance of reading too.
    std::unique_ptr<THeadlineText> FLabel = std::make_unique<THeadlineText>();
    QString FText;
    TTextDirection FTextDirection = tdRight;
};

// The former headline class: only its name remains, under which old files record
// the version of the headline record they hold. Files naming it load as
// THeadlineObject.
class TTextObject {
public:
    static constexpr const char* ClassName = "TTextObject";
};
