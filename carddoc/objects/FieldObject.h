#pragma once

#include "carddoc/objects/HorizontalResizeObject.h"
#include "platform/gdi/Font.h"

#include <cstdint>
#include <optional>

#include <QStringList>

class TCard;

// A form field: a one-line box that shows either the text typed in when the form
// is filled in (a fill-in field, without formula) or a number computed from other
// fields of its card by an arithmetic formula that refers to them as {Name}.
// Names are unique among the card's fields; the height follows the font.
class TFieldObject : public THorizontalResizeObject {
    STORED_CLASS(TFieldObject)
public:
    // Justification values, in the platform's alignment order.
    static constexpr uint8_t JustifyLeft = 0;
    static constexpr uint8_t JustifyRight = 1;
    static constexpr uint8_t JustifyCenter = 2;

    struct TTextSettings {
        uint8_t Justification = JustifyLeft;
        QString FontName;
        int32_t FontSize = 12;
        TColor FontColor = clBlack;
        TFontStyles FontStyle;
        uint8_t DecimalPlaces = 0;
    };

    TFieldObject(bool centerH, bool centerV, TPaletteIndex fillColor, bool clear, uint16_t border,
                 const TTextSettings& text, bool required, const QString& formula, const QString& fieldName);

    // A field with the field defaults, named with the next free "Field %d" of the
    // active card.
    static std::unique_ptr<TFieldObject> MakeDefault();

    uint8_t Justification() const { return FJustification; }
    void SetJustification(uint8_t justification) { FJustification = justification; }
    uint8_t DecimalPlaces() const { return FDecimalPlaces; }
    void SetDecimalPlaces(uint8_t places) { FDecimalPlaces = places; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font) { FFont.Assign(font); }
    QString FieldName() const override { return FFieldName; }
    void SetFieldName(const QString& name) { FFieldName = name; }
    QString Formula() const override { return FFormula; }
    // A new formula empties the cached values of every computed field of the card
    // and repaints them, so they are worked out again on the next paint.
    void SetFormula(const QString& text);
    bool Required() const { return FRequired; }
    void SetRequired(bool required) { FRequired = required; }
    // The typed value of a fill-in field, or the last computed value.
    const QString& Value() const { return FValue; }
    void SetValue(const QString& value) { FValue = value; }
    // The form commands' hooks.
    bool FieldRequired() const override { return FRequired; }
    QString FieldValue() const override { return FValue; }
    void SetFieldValue(const QString& value) override { SetValue(value); }
    bool Evaluating() const { return FEvaluating; }

    // The text the field shows, never longer than a field holds (FieldTextLimit).
    // A fill-in field's number is shown with the decimals, rounded half away from
    // zero (its typed value stays as typed); a computed field works out its
    // formula over what the card's fields show and keeps the result as its value:
    // empty when the formula refers to nothing or only to empty fields, the
    // formula with the references substituted so far, cut to what a field holds,
    // when it cannot be computed (a formula that names a field the way a
    // headline does, "<Price>", never can). Each field reached is worked out once
    // per evaluation (TFieldEvaluationScope), so the work follows the number of
    // fields, not of references.
    QString Evaluate();

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;
    // The base's placement, then a height that fits one line of the font.
    TRect AdjustBounds(const TRect& r) const override;
    std::unique_ptr<TCardObject> CreateDefault() const override;
    bool HasText() const override { return FFormula.isEmpty(); }
    QString GetTypeName() const override { return QStringLiteral("Field"); }
    bool IsFieldObject() const override { return true; }
    void DrawShape(TCanvas& canvas, const TRect& r, TRenderMode mode) override;
    void SpellReplaceWord(TSpellWalk& walk, const QString& newWord) override;
    void SpellBegin(TSpellWalk& walk, QString& word) override;
    void SpellNextWord(TSpellWalk& walk, QString& word) override;

private:
    QString EvaluateFormula();
    // What a reference to field stands for in this field's formula; none when the
    // references lead too deep.
    static std::optional<QString> ReferencedValue(TFieldObject& field);
    // The number with the field's decimals; none when that text is longer than
    // a field holds.
    std::optional<QString> FormattedNumber(double value) const;
    // The first field of the object's card whose name is upperName, case-blind.
    TFieldObject* FindCardField(const QString& upperName) const;
    void DrawArea(TCanvas& canvas, const TRect& r, TRenderMode mode) const;
    void Repaint();

    uint8_t FJustification = JustifyLeft;
    uint8_t FDecimalPlaces = 0;
    TFont FFont;
    QString FFieldName;
    QString FFormula;
    bool FRequired = false;
    QString FValue;
    bool FEvaluating = false;
};

// The first "Field %d", counting from 1, that no field of card uses (case-blind).
QString NewFieldName(const TCard* card);
// The names of the card's fields, page by page, panel by panel.
QStringList GetFieldNames(const TCard* card);
