#include "carddoc/objects/FieldObject.h"

#include "carddoc/Card.h"
#include "carddoc/EditingAids.h"
#include "carddoc/MainFormServices.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/SpellWalk.h"
#include "carddoc/objects/FieldEvaluationScope.h"
#include "carddoc/objects/KindDefaults.h"
#include "foundation/storage/Storage.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/expr/FieldFormula.h"
#include "platform/expr/FormulaError.h"
#include "platform/expr/FormulaNumber.h"
#include "platform/expr/MuParserEvaluator.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/TextFit.h"

#include <algorithm>
#include <optional>

DEFINE_STORED_CLASS(TFieldObject, THorizontalResizeObject)

namespace {

const QString FieldObjectClassName = QStringLiteral("TFieldObject");
constexpr uint16_t FieldObjectVersion = 1;
// The space between the border and the text, in screen pixels.
constexpr int32_t TextMargin = 4;
// The largest font size, in points, a stored field may have.
constexpr int16_t MaxFontSize = 1638;
// The outline of a field without border while the field areas are shown.
constexpr TColor FieldAreaColor = RGB(255, 0, 255);
const QString NewFieldNameFormat = QStringLiteral("Field %1");

// Clears the flag when the evaluation ends, however it ends.
class TEvaluatingGuard {
public:
    explicit TEvaluatingGuard(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TEvaluatingGuard() { FFlag = false; }
    TEvaluatingGuard(const TEvaluatingGuard&) = delete;
    TEvaluatingGuard& operator=(const TEvaluatingGuard&) = delete;

private:
    bool& FFlag;
};

// How deep references may lead from one field through others: a deeper chain (a
// damaged or hostile file) fails as an unknown reference does, instead of
// exhausting the stack.
constexpr int MaxReferenceDepth = 64;

void ForEachField(const TCard* card, const std::function<void(TFieldObject&)>& action) {
    if (!card)
        return;
    card->ForEachCardObject([&](TCardObject& obj) {
        if (auto* field = dynamic_cast<TFieldObject*>(&obj))
            action(*field);
    });
}

} // namespace

TFieldObject::TFieldObject(bool centerH, bool centerV, TPaletteIndex fillColor, bool clear, uint16_t border,
                           const TTextSettings& text, bool required, const QString& formula,
                           const QString& fieldName)
    : THorizontalResizeObject(centerH, centerV, fillColor, clear, border), FJustification(text.Justification),
      FDecimalPlaces(text.DecimalPlaces), FFieldName(fieldName), FFormula(formula), FRequired(required) {
    FFont.SetName(text.FontName);
    // A setting of the INI file may hold any size; a document keeps a real one.
    FFont.SetSize(std::clamp<int32_t>(text.FontSize, 1, MaxFontSize));
    FFont.SetColor(text.FontColor);
    FFont.SetStyle(text.FontStyle);
}

std::unique_ptr<TFieldObject> TFieldObject::MakeDefault() {
    const TFieldDefaults& d = KindDefaults().Field;
    const TTextSettings text{d.Justification, d.FontName,  d.FontSize,
                             d.FontColor,     d.FontStyle, d.DecimalPlaces};
    return std::make_unique<TFieldObject>(d.CenterHorizontally, d.CenterVertically, d.Color, d.Clear,
                                          d.Border(), text, d.Required, QString(),
                                          NewFieldName(MainForm ? MainForm->ActiveCard() : nullptr));
}

std::unique_ptr<TCardObject> TFieldObject::CreateDefault() const {
    return MakeDefault();
}

void TFieldObject::AssignTo(TStored& dest) const {
    THorizontalResizeObject::AssignTo(dest);
    auto* target = dynamic_cast<TFieldObject*>(&dest);
    if (!target)
        return;
    target->FJustification = FJustification;
    target->FFont.Assign(FFont);
    target->FDecimalPlaces = FDecimalPlaces;
    target->SetFormula(FFormula);
    target->FValue = FValue;
    target->FRequired = FRequired;
    // A pasted copy never repeats a name.
    target->FFieldName = NewFieldName(MainForm ? MainForm->ActiveCard() : nullptr);
}

void TFieldObject::Load(TStorage& storage) {
    THorizontalResizeObject::Load(storage);
    const uint16_t version = storage.GetClassVersion(FieldObjectClassName);
    FJustification = storage.ReadByte();
    FFont.SetName(storage.ReadShortString());
    FFont.SetColor(storage.ReadColor());
    const int16_t size = storage.ReadSmallint();
    if (size <= 0 || size > MaxFontSize)
        TStorage::RaiseInvalidFormat();
    FFont.SetSize(size);
    TFontStyles style;
    for (TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        if (storage.ReadBoolean())
            style.Include(s);
    FFont.SetStyle(style);
    FDecimalPlaces = storage.ReadByte();
    FFormula = storage.ReadShortString();
    FValue = storage.ReadShortString();
    FFieldName = storage.ReadShortString();
    FRequired = version >= 1 && storage.ReadBoolean();
}

void TFieldObject::Store(TStorage& storage) const {
    THorizontalResizeObject::Store(storage);
    storage.SetClassVersion(FieldObjectClassName, FieldObjectVersion);
    storage.WriteByte(FJustification);
    storage.WriteShortString(FFont.Name());
    storage.WriteColor(FFont.Color());
    storage.WriteSmallint(int16_t(FFont.Size()));
    for (TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        storage.WriteBoolean(FFont.Style().Contains(s));
    storage.WriteByte(FDecimalPlaces);
    storage.WriteShortString(FFormula);
    storage.WriteShortString(FValue);
    storage.WriteShortString(FFieldName);
    storage.WriteBoolean(FRequired);
}

void TFieldObject::SetFormula(const QString& text) {
    if (text == FFormula)
        return;
    FFormula = text;
    FValue.clear();
    TCardFormServices* form = GetCardForm();
    ForEachField(GetCard(), [form](TFieldObject& field) {
        if (field.FFormula.isEmpty())
            return;
        field.FValue.clear();
        if (form)
            form->InvalidateObject(&field);
    });
}

// Rounded half away from zero on the number's own value (2.5 shows 3, -2.5
// shows -3), as numbers are shown everywhere else.
std::optional<QString> TFieldObject::FormattedNumber(double value) const {
    QString text = QString::number(value, 'f', FDecimalPlaces);
    if (text.size() > FieldTextLimit)
        return std::nullopt;
    return text;
}

QString TFieldObject::Evaluate() {
    if (FFormula.isEmpty()) {
        // The typed value stays as typed; only what is shown is rounded.
        if (FValue.isEmpty())
            return FValue;
        const std::optional<double> number = ReadFormulaNumber(FValue);
        const std::optional<QString> shown = number ? FormattedNumber(*number) : std::nullopt;
        return shown ? *shown : FieldText(FValue);
    }
    const TFieldEvaluationScope scope;
    TFieldEvaluationPass& pass = *TFieldEvaluationScope::Current();
    if (pass.Depth == 0) {
        // An outermost evaluation: a settled result of the scope still holds.
        const auto known = pass.Results.find(this);
        if (known != pass.Results.end() && known->second.Settled) {
            FValue = known->second.Value;
            return FValue;
        }
        ++pass.Evaluation;
    }
    const bool outerSettled = pass.Settled;
    pass.Settled = true;
    FValue = EvaluateFormula();
    pass.Results[this] = {FValue, pass.Settled, pass.Evaluation};
    // The evaluation that asked for this value depends on what it depends on.
    pass.Settled = outerSettled && pass.Settled;
    return FValue;
}

QString TFieldObject::EvaluateFormula() {
    const TEvaluatingGuard guard(FEvaluating);
    TFieldFormula formula(FFormula);
    const QString ownName = FFieldName.toUpper();
    bool allEmpty = true;
    const QString zero = QStringLiteral("0");
    try {
        formula.Resolve([&](const QString& written) -> std::optional<QString> {
            const QString name = written.trimmed().toUpper();
            if (name == ownName) {
                allEmpty = false;
                return zero;
            }
            TFieldObject* field = FindCardField(name);
            if (!field)
                return std::nullopt;
            // A reference back to a field being evaluated counts as 0.
            if (field->FEvaluating) {
                allEmpty = false;
                TFieldEvaluationScope::Current()->Settled = false;
                return zero;
            }
            const std::optional<QString> value = ReferencedValue(*field);
            if (!value)
                return std::nullopt;
            if (value->isEmpty())
                return zero;
            allEmpty = false;
            return value;
        });
        // A formula that names its fields the way a headline does ("<Price>")
        // cannot be computed: it shows itself rather than nothing.
        if (allEmpty && formula.HeadlineNames().isEmpty())
            return QString();
        // A number too long for the field is no result it can show.
        if (const std::optional<QString> number = FormattedNumber(TMuParserEvaluator().Evaluate(formula)))
            return *number;
    } catch (const EFormulaError&) {
        // Shown below as the formula with what was substituted so far.
    }
    return formula.Text();
}

std::optional<QString> TFieldObject::ReferencedValue(TFieldObject& field) {
    // A field counts with the value it shows: a fill-in field's number rounded
    // to its decimal places, as a computed field's result is.
    if (field.HasText())
        return field.Evaluate();
    TFieldEvaluationPass& pass = *TFieldEvaluationScope::Current();
    // Within one outermost evaluation any result serves; a later one takes only
    // those that did not depend on where the evaluation started.
    const auto known = pass.Results.find(&field);
    if (known != pass.Results.end() &&
        (known->second.Settled || known->second.Evaluation == pass.Evaluation)) {
        pass.Settled = pass.Settled && known->second.Settled;
        return known->second.Value;
    }
    if (pass.Depth >= MaxReferenceDepth) {
        pass.Settled = false;
        return std::nullopt;
    }
    ++pass.Depth;
    const QString value = field.Evaluate();
    --pass.Depth;
    return value;
}

TFieldObject* TFieldObject::FindCardField(const QString& upperName) const {
    TFieldObject* found = nullptr;
    ForEachField(GetCard(), [&](TFieldObject& field) {
        if (!found && field.FFieldName.toUpper() == upperName)
            found = &field;
    });
    return found;
}

TRect TFieldObject::AdjustBounds(const TRect& r) const {
    TRect result = THorizontalResizeObject::AdjustBounds(r);
    const int32_t fontHeight = MulDiv(FFont.Size(), ScreenPixelsPerInch(), 72);
    result.Bottom = result.Top + 2 * BorderSize() + fontHeight + 2 * TextMargin;
    return result;
}

void TFieldObject::DrawArea(TCanvas& canvas, const TRect& r, TRenderMode mode) const {
    if (BorderSize() > 0) {
        DrawRectangle(canvas, r);
        return;
    }
    const bool areasShown = EditingAids().FieldObjectAreas;
    // Paper never shows the areas: neither the printer nor the print preview.
    if (!areasShown || DrawsAsPrinted(mode) || canvas.IsPrinterCanvas() || canvas.IsPreviewCanvas())
        return;
    TPen& pen = canvas.Pen();
    pen.SetColor(FieldAreaColor);
    pen.SetStyle(psDot);
    pen.SetMode(pmCopy);
    pen.SetWidth(1);
    canvas.Rectangle(r);
}

void TFieldObject::DrawShape(TCanvas& canvas, const TRect& r, TRenderMode mode) {
    DrawArea(canvas, r, mode);
    canvas.Font().Assign(FFont);
    // The border and margin are screen pixels: on paper they keep their size.
    const int32_t inset = MulDiv(BorderSize() + TextMargin, canvas.PixelsPerInchX(), ScreenPixelsPerInch());
    const int32_t width = r.Right - r.Left;
    const int32_t available = width - 2 * inset;
    // The end that does not fit is left out.
    const QString text = FittingText(
        Evaluate(), [&canvas](const QString& s) { return canvas.TextWidth(s); }, available);
    const int32_t textWidth = canvas.TextWidth(text);
    int32_t x = 0;
    switch (FJustification) {
    case JustifyLeft:
        x = inset;
        break;
    case JustifyRight:
        x = width - textWidth - inset;
        break;
    case JustifyCenter:
        x = (width - textWidth) / 2;
        break;
    default:
        break;
    }
    const int32_t y = MulDiv(BorderSize() + TextMargin, canvas.PixelsPerInchY(), ScreenPixelsPerInch());
    canvas.TextOut(r.Left + x, r.Top + y, text);
}

void TFieldObject::Repaint() {
    if (TCardFormServices* form = GetCardForm())
        form->InvalidateObject(this);
}

void TFieldObject::SpellBegin(TSpellWalk& walk, QString& word) {
    walk.Pos = 0;
    walk.Text = FValue;
    SpellNextWord(walk, word);
}

void TFieldObject::SpellNextWord(TSpellWalk& walk, QString& word) {
    word = walk.ScanWord();
}

void TFieldObject::SpellReplaceWord(TSpellWalk& walk, const QString& newWord) {
    walk.ReplaceWord(newWord);
    FValue = walk.Text;
    Repaint();
}

QString NewFieldName(const TCard* card) {
    const QStringList names = GetFieldNames(card);
    for (int n = 1;; ++n) {
        const QString name = NewFieldNameFormat.arg(n);
        if (!names.contains(name, Qt::CaseInsensitive))
            return name;
    }
}

QStringList GetFieldNames(const TCard* card) {
    QStringList names;
    ForEachField(card, [&](TFieldObject& field) { names.append(field.FieldName()); });
    return names;
}
