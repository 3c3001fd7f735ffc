/*
 * Builds headline objects, keeps their placeholders and shown lines in step with the typed text,
 * sizes them to their label, paints them and lets the spell checker edit their text. The text goes
 * through ParseReplacements to fill the placeholder table, then through RefreshText to substitute
 * the values and split the result into the label's lines, and then through FitToLabel to size the
 * object, always in that order. The label, the table and the text are state shared by every method
 * here. ShiftPositions keeps the table's positions pointing into the text after an edit.
 */
#include "carddoc/objects/Headline.h"

#include "carddoc/Card.h"
#include "carddoc/CardObjectTable.h"
#include "carddoc/MainFormServices.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/PropertiesEditors.h"
#include "carddoc/SpellWalk.h"
#include "platform/db/Table.h"
#include "platform/rtl/Rects.h"

#include <QRegularExpression>

// The headline's life, placeholders, drawing and spelling; its stored records are
// in HeadlineRecord.cpp.

DEFINE_STORED_CLASS(THeadlineObject, TTextControlObject)

namespace {

// The banner document type restricts a headline to a plain look.
constexpr TCardCategory HeadlineBannerCategory = 12;

// Lines as a string list takes them: split at CR LF, CR or LF, and a break at the
// very end starts no further line.
QStringList HeadlineLines(const QString& text) {
    // Built once and reused. CR LF comes first among the alternatives so that it counts as one
    // break and not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    // Only one trailing empty entry goes. For example, "a\r\n" gives ["a"], "a\r\n\r\n" gives
    // ["a", ""], and an empty text gives no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

THeadlineObject::THeadlineObject(bool centerH, bool centerV)
    : TTextControlObject(centerH, centerV), FReplacements(std::make_unique<TReplacementTable>()) {}

THeadlineObject::~THeadlineObject() = default;

std::unique_ptr<THeadlineObject>
THeadlineObject::CreateSimple(bool centerH, bool centerV, TPaletteIndex backColorIndex, bool transparent,
                              uint16_t border, const QString& fontName, int32_t fontSize, TColor fontColor,
                              TFontStyles fontStyle, const QString& text, TAlignment alignment,
                              int32_t shadow, bool deleteBlankLines) {
    THeadlineStyle style;
    style.BackStyle = transparent ? basTransparent : basSolid;
    style.BackColor = PaletteColor(backColorIndex);
    // For example, border 0x0305 gives palette colour index 5 and a border size of 3.
    style.BorderColor = PaletteColor(border & 0xFF);
    style.BorderSize = border >> 8;
    style.FontName = fontName;
    style.FontSize = fontSize;
    style.FontColor = fontColor;
    style.FontStyle = fontStyle;
    style.Alignment = alignment;
    style.DeleteBlankLines = deleteBlankLines;
    // For example, shadow 0x00100603 gives kind 3, colour value 6 and depth 16. Any kind above 4
    // counts as no shadow.
    const uint32_t bytes = uint32_t(shadow);
    const uint8_t kind = bytes & 0xFF;
    style.ApplyShadowKind(kind <= 4 ? kind : 0, uint8_t(bytes >> 8), uint8_t(bytes >> 16));
    auto obj = CreateStyled(centerH, centerV, style, tdRight);
    obj->FText = text;
    // The table must be filled before RefreshText substitutes from it, and the lines must be set
    // before FitToLabel measures them.
    obj->ParseReplacements();
    obj->RefreshText();
    obj->FitToLabel();
    return obj;
}

std::unique_ptr<THeadlineObject> THeadlineObject::CreateStyled(bool centerH, bool centerV,
                                                               const THeadlineStyle& style,
                                                               TTextDirection direction) {
    auto obj = std::make_unique<THeadlineObject>(centerH, centerV);
    style.ApplyTo(obj->GetHeadlineText());
    obj->SetTextDirection(direction);
    return obj;
}

std::unique_ptr<TCardObject> THeadlineObject::CreateDefault() const {
    return CreateFromDefaults();
}

// The headline defaults supply the style, the centring and the direction.
std::unique_ptr<THeadlineObject> THeadlineObject::CreateFromDefaults() {
    const THeadlineDefaults& d = MainForm->Defaults().Headline;
    THeadlineStyle style = THeadlineStyle::FromDefaults(d);
    const TCard* card = MainForm->ActiveCard();
    // With no active card the style stays unrestricted.
    if (card && card->Category == HeadlineBannerCategory)
        style.RestrictToBanner();
    // A stored direction beyond tdUp falls back to tdRight.
    const TTextDirection direction = d.TextDirection <= tdUp ? TTextDirection(d.TextDirection) : tdRight;
    auto obj = CreateStyled(d.CenterHorizontally, d.CenterVertically, style, direction);
    obj->FitToLabel();
    return obj;
}

std::unique_ptr<QWidget> THeadlineObject::CreateControl() const {
    // Never asked for: the card paints the headline (IsGraphicControl).
    return nullptr;
}

THeadlineText& THeadlineObject::GetHeadlineText() {
    return *FLabel;
}

// Lets const methods such as AdjustBounds and AssignTo reach the label.
THeadlineText& THeadlineObject::Label() const {
    return *FLabel;
}

void THeadlineObject::SetTextDirection(TTextDirection direction) {
    // Any value above tdUp becomes tdRight. The object and its label always end up with the same
    // direction.
    FTextDirection = direction <= tdUp ? direction : tdRight;
    GetHeadlineText().SetTextDirection(FTextDirection);
}

void THeadlineObject::ParseReplacements() {
    // Clearing first drops every value typed for a prompt. Without a card there is no dataset, and
    // the placeholders are parsed with a null one.
    FReplacements->Clear();
    const TCard* card = GetCard();
    TDataSet* dataset = card ? card->Database() : nullptr;
    for (std::unique_ptr<TReplacementText>& item : ParsePlaceholders(FText, dataset))
        FReplacements->Add(std::move(item));
}

QString THeadlineObject::SubstitutedText() const {
    return SubstitutePlaceholders(FText, *FReplacements);
}

void THeadlineObject::RefreshText() {
    GetHeadlineText().SetLines(HeadlineLines(SubstitutedText()));
}

// For example, a screen rect at (10,20) with a label of 120 by 40 pixels becomes (10,20,130,60).
void THeadlineObject::FitToLabel() {
    THeadlineText& label = GetHeadlineText();
    label.FitBounds();
    const TRect r = GetScreenRect();
    SetScreenRect(TRect{r.Left, r.Top, r.Left + label.width(), r.Top + label.height()});
}

TRect THeadlineObject::AdjustBounds(const TRect& r) const {
    // The size follows the text and the effects; the placement rules place it.
    THeadlineText& label = Label();
    // The size of r is ignored: only its top-left corner is kept, and the base class then applies
    // its placement to the label-sized rect.
    label.FitBounds();
    return TTextControlObject::AdjustBounds(
        TRect{r.Left, r.Top, r.Left + label.width(), r.Top + label.height()});
}

void THeadlineObject::AssignTo(TStored& dest) const {
    // If dest is not a headline, only the base-class part is copied.
    TTextControlObject::AssignTo(dest);
    auto* target = dynamic_cast<THeadlineObject*>(&dest);
    if (!target)
        return;
    THeadlineText& from = Label();
    THeadlineText& to = target->GetHeadlineText();
    from.AssignTo(to);
    // The lines are set from the source label explicitly, so the target shows the same substituted
    // lines without parsing again.
    to.SetLines(from.Lines());
    target->FText = FText;
    target->SetTextDirection(FTextDirection);
    // A new table is filled from this one, so each headline owns its own placeholders, typed
    // values included.
    auto replacements = std::make_unique<TReplacementTable>();
    replacements->Assign(*FReplacements);
    target->FReplacements = std::move(replacements);
}

bool THeadlineObject::EditProperties() {
    return EditObjectProperties(*this);
}

void THeadlineObject::ApplyProperties(const QString& text, const THeadlineText& look, bool centerH,
                                      bool centerV, TTextDirection direction) {
    TCardFormServices* form = GetCardForm();
    // The area the headline covered before it changed is repainted too.
    if (form)
        form->InvalidateObject(this);
    // The placeholders are parsed before Personalize, so the prompts it asks are the ones in the
    // new text.
    FText = text;
    ParseReplacements();
    look.AssignTo(GetHeadlineText());
    CenterH = centerH;
    CenterV = centerV;
    SetTextDirection(direction);
    // Personalize also refreshes the lines, refits the object and realigns it, so the second
    // invalidate covers the new area.
    Personalize();
    if (form)
        form->InvalidateObject(this);
    if (TCard* card = GetCard())
        card->SetModified(true);
}

// The label paints into the device rect of the object, moved by dx and dy.
void THeadlineObject::Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode) {
    GetHeadlineText().DrawTo(canvas, OffsetRect(GetDeviceRect(canvas), dx, dy));
}

bool THeadlineObject::Personalize() {
    bool asked = true;
    // With no dialog no prompt is asked, and the result stays true.
    if (std::unique_ptr<TPersonalizeDialog> dialog = CreatePersonalizeDialog(FText)) {
        // Asking stops at the first prompt whose Ask returns false, and that false is returned.
        // The lines are still refreshed and refitted either way.
        for (int32_t i = 0; i < FReplacements->Count() && asked; ++i) {
            if (auto* prompt = dynamic_cast<TPersonalizedText*>(FReplacements->GetItem(i)))
                asked = prompt->Ask(*dialog);
        }
    }
    RefreshText();
    FitToLabel();
    Realign();
    return asked;
}

void THeadlineObject::BindDatabase(TTable* table) {
    for (int32_t i = 0; i < FReplacements->Count(); ++i) {
        // Only the field placeholders take the table; prompts are left alone.
        if (auto* field = dynamic_cast<TDatabaseText*>(FReplacements->GetItem(i)))
            field->SetDataset(table);
    }
}

void THeadlineObject::ShiftPositions(int32_t index, int32_t delta) {
    for (int32_t i = 0; i < FReplacements->Count(); ++i) {
        TReplacementText* item = FReplacements->GetItem(i);
        // Positions are 1-based and index is 0-based, so only placeholders strictly after index
        // move. For example, with index 4 and delta 2, a placeholder at position 7 moves to 9,
        // while one at position 5 stays.
        if (item && item->Position() - 1 > index)
            item->SetPosition(item->Position() + delta);
    }
}

void THeadlineObject::SpellBegin(TSpellWalk& walk, QString& word) {
    // The walk starts at the beginning of a copy of the typed text, placeholders included.
    walk.Pos = 0;
    walk.Text = FText;
    SpellNextWord(walk, word);
}

void THeadlineObject::SpellNextWord(TSpellWalk& walk, QString& word) {
    word = walk.ScanWord();
}

void THeadlineObject::SpellReplaceWord(TSpellWalk& walk, const QString& newWord) {
    // The start and the change in length are taken before ReplaceWord alters the walk. For
    // example, replacing "colour" with "color" gives a delta of -1.
    const int32_t start = walk.WordStart;
    const int32_t delta = int32_t(newWord.size()) - walk.WordLength;
    walk.ReplaceWord(newWord);
    // The table is not parsed again, so the values typed for prompts are kept.
    FText = walk.Text;
    // The placeholders after the word keep pointing at their brackets.
    ShiftPositions(start, delta);
    RefreshText();
    if (TCardFormServices* form = GetCardForm())
        form->InvalidateObject(this);
}
