/*
 * Finds and fills the placeholders of headline text. ParsePlaceholders turns each <name> into a
 * TDatabaseText and each [name] into a TPersonalizedText, storing the 1-based position of the
 * opening bracket. SubstitutePlaceholders later checks each item against the text with SpanIn and
 * replaces it with GetText. Database items read the current record of their dataset, and
 * personalized items keep the answer asked through a dialog made by the one global factory.
 */
#include "carddoc/objects/Replacement.h"

#include "foundation/storage/Storage.h"
#include "platform/db/core/DataSet.h"
#include "platform/db/core/Field.h"
#include "platform/rtl/Format.h"

DEFINE_STORED_CLASS(TPersonalizedText, TReplacementText)
DEFINE_STORED_CLASS(TDatabaseText, TReplacementText)
DEFINE_STORED_CLASS(TReplacementTable, TReplacementTableBase)

namespace {

// This single factory for the program stays empty until SetPersonalizeDialogFactory is called, and
// until then CreatePersonalizeDialog returns null.
TPersonalizeDialogFactory& HeadlinePersonalizeDialogFactory() {
    static TPersonalizeDialogFactory factory;
    return factory;
}

// Positions are stored in 16 bits.
constexpr int32_t MaxPlaceholderPosition = 32767;

std::unique_ptr<TReplacementText> MakeHeadlinePlaceholder(QChar closing, const QString& name,
                                                          int32_t position, TDataSet* dataset) {
    // A closing ']' gives a personalized item; any other closing bracket gives a database item.
    if (closing == u']')
        return std::make_unique<TPersonalizedText>(name, position);
    return std::make_unique<TDatabaseText>(name, position, dataset);
}

} // namespace

void SetPersonalizeDialogFactory(TPersonalizeDialogFactory factory) {
    HeadlinePersonalizeDialogFactory() = std::move(factory);
}

std::unique_ptr<TPersonalizeDialog> CreatePersonalizeDialog(const QString& originalText) {
    const TPersonalizeDialogFactory& factory = HeadlinePersonalizeDialogFactory();
    return factory ? factory(originalText) : nullptr;
}

int32_t TReplacementText::SpanIn(const QString& text) const {
    // Positions are 1-based. For example, in "Hi [Name]" the position is 4, which points at the
    // '[' at index 3.
    const qsizetype start = qsizetype(FPosition) - 1;
    if (start < 0 || start >= text.size() || text.at(start) != OpeningBracket())
        return 0;
    // The placeholder as parsing found it: no line break and no other opening
    // bracket before its closing one.
    for (qsizetype i = start + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The span counts both brackets, so "[Name]" gives 6.
        if (c == ClosingBracket())
            return int32_t(i - start + 1);
        if (c == u'\r' || c == u'<' || c == u'[')
            return 0;
    }
    return 0;
}

std::vector<std::unique_ptr<TReplacementText>> ParsePlaceholders(const QString& text, TDataSet* dataset) {
    std::vector<std::unique_ptr<TReplacementText>> found;
    QChar awaited;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A null awaited character means the scan is not inside a placeholder.
        if (!awaited.isNull() && c == awaited) {
            // A placeholder beyond what a position can hold stays plain text.
            if (start < MaxPlaceholderPosition) {
                const QString name = text.mid(start + 1, i - start - 1).left(MaxPlaceholderName);
                found.push_back(MakeHeadlinePlaceholder(awaited, name, int32_t(start + 1), dataset));
            }
            awaited = QChar();
        } else if (c == u'\r') {
            awaited = QChar();
            ++i;
        } else if (c == u'<' || c == u'[') {
            start = i;
            awaited = c == u'<' ? u'>' : u']';
        }
    }
    return found;
}

QString SubstitutePlaceholders(const QString& text, const TReplacementTable& table) {
    QString result = text;
    qsizetype offset = 0;
    // Where the last replaced placeholder ended in text: placeholders are
    // replaced in text order and never overlap.
    qsizetype replacedEnd = 0;
    for (int32_t i = 0; i < table.Count(); ++i) {
        const TReplacementText* item = table.GetItem(i);
        if (!item)
            continue;
        // The span is checked again in this text, so an item whose placeholder is no longer at its
        // position is left out.
        const int32_t span = item->SpanIn(text);
        const qsizetype start = qsizetype(item->Position()) - 1;
        // An item that starts before the end of the last replacement, whether overlapping or out
        // of order, is skipped.
        if (span == 0 || start < replacedEnd)
            continue;
        const QString value = item->GetText();
        result.replace(start + offset, span, value);
        // The offset follows how much the result has grown. For example, in "[A] [B]" with A
        // giving "Anna", the offset becomes 1, so [B], at index 4 of text, is replaced at index 5
        // of result.
        offset += value.size() - span;
        replacedEnd = start + span;
    }
    return result;
}

void TReplacementText::AssignTo(TStored& dest) const {
    TNamedObject::AssignTo(dest);
    if (auto* target = dynamic_cast<TReplacementText*>(&dest))
        target->FPosition = FPosition;
}

void TReplacementText::Load(TStorage& storage) {
    TNamedObject::Load(storage);
    // Positions are read and written as 16-bit values.
    FPosition = storage.ReadSmallint();
}

void TReplacementText::Store(TStorage& storage) const {
    TNamedObject::Store(storage);
    storage.WriteSmallint(int16_t(FPosition));
}

QString TPersonalizedText::Prompt() const {
    return Format(QString::fromUtf8(SPersonalizePrompt), {GetName()});
}

bool TPersonalizedText::Ask(TPersonalizeDialog& dialog) {
    QString value = FText;
    // The dialog starts from the last answer, and a cancel leaves FText as it was.
    if (!dialog.Ask(Prompt(), value))
        return false;
    FText = value;
    return true;
}

void TPersonalizedText::AssignTo(TStored& dest) const {
    TReplacementText::AssignTo(dest);
    if (auto* target = dynamic_cast<TPersonalizedText*>(&dest))
        target->FText = FText;
}

void TPersonalizedText::Load(TStorage& storage) {
    TReplacementText::Load(storage);
    FText = storage.ReadShortString();
}

void TPersonalizedText::Store(TStorage& storage) const {
    TReplacementText::Store(storage);
    storage.WriteShortString(FText);
}

TDatabaseText::TDatabaseText(const QString& name, int32_t position, TDataSet* dataset)
    : TReplacementText(name, position), FDataset(dataset) {}

TDataSet* TDatabaseText::Dataset() const {
    return FDataset.data();
}

void TDatabaseText::SetDataset(TDataSet* dataset) {
    FDataset = dataset;
}

QString TDatabaseText::GetText() const {
    const TDataSet* table = FDataset.data();
    // A field is looked up only when a dataset is set and active.
    const TField* field = table && table->Active() ? table->FindField(GetName()) : nullptr;
    // With no dataset, no active dataset, no such field or no records, the placeholder comes back
    // as its own text, for example "<Name>".
    if (!field || table->IsEmpty())
        return u'<' + GetName() + u'>';
    return field->AsString();
}

void TDatabaseText::AssignTo(TStored& dest) const {
    TReplacementText::AssignTo(dest);
    // The copy refers to the same dataset as the original.
    if (auto* target = dynamic_cast<TDatabaseText*>(&dest))
        target->FDataset = FDataset;
}
