/*
 * Splits a form field's formula into written runs and {…} references in one left-to-right scan,
 * keeping the parts in formula order. Resolve stores each reference's value through the caller's
 * resolver, and Text then splices those values into the written runs, cut to what a field holds.
 * ReferenceNames reads the reference parts and HeadlineNames the written ones. Until Resolve has
 * given a reference a value, Text shows that reference as written.
 */
#include "platform/expr/FieldFormula.h"

#include "platform/expr/FormulaError.h"
#include "platform/rtl/Format.h"

#include <algorithm>

namespace {

// The names between "<" and ">" in text written outside references.
void AddHeadlineNames(const QString& text, QStringList& names) {
    qsizetype open = text.indexOf(u'<');
    while (open >= 0) {
        const qsizetype close = text.indexOf(u'>', open + 1);
        if (close < 0)
            return;
        const QString name = text.mid(open + 1, close - open - 1);
        const qsizetype nextOpen = name.lastIndexOf(u'<');
        // For "a < b <Price>", open is 2 and close is 12, so the name is " b <Price" with its last
        // "<" at 3; open then moves to 6 and the next pass reads "Price".
        if (nextOpen >= 0) {
            // "a < b <Price>": the name starts after the last "<".
            open += 1 + nextOpen;
            continue;
        }
        if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); }) &&
            !name.contains(u'{') && !name.contains(u'}'))
            names.append(name.trimmed());
        // Searching past close means a ">" already used never closes a later name.
        open = text.indexOf(u'<', close + 1);
    }
}

} // namespace

QString FieldText(const QString& text) {
    if (text.size() <= FieldTextLimit)
        return text;
    // With 256 characters and a pair at 254 and 255, the pair's high half would be the last of the
    // 255 kept, so only 254 are kept.
    const bool splitsPair = text[FieldTextLimit - 1].isHighSurrogate();
    return text.left(splitsPair ? FieldTextLimit - 1 : FieldTextLimit);
}

TFieldFormula::TFieldFormula(const QString& formula) {
    QString written;
    qsizetype i = 0;
    while (i < formula.size()) {
        // Only a "{" looks for a close, and it takes the first "}" after it, so "{a{b}" is one
        // reference named "a{b".
        const qsizetype close = formula[i] == u'{' ? formula.indexOf(u'}', i + 1) : -1;
        if (close < 0) {
            written += formula[i++];
            continue;
        }
        AddWritten(written);
        written.clear();
        AddReference(formula.mid(i, close - i + 1));
        i = close + 1;
    }
    AddWritten(written);
}

void TFieldFormula::AddWritten(const QString& text) {
    if (!text.isEmpty())
        FParts.push_back({text, false, std::nullopt});
}

void TFieldFormula::AddReference(const QString& reference) {
    FParts.push_back({reference, true, std::nullopt});
}

bool TFieldFormula::HasReferences() const {
    for (const TFormulaPart& part : FParts)
        if (part.IsReference)
            return true;
    return false;
}

QStringList TFieldFormula::ReferenceNames() const {
    QStringList names;
    for (const TFormulaPart& part : FParts)
        if (part.IsReference)
            names.append(part.Name().trimmed());
    return names;
}

QStringList TFieldFormula::HeadlineNames() const {
    QStringList names;
    for (const TFormulaPart& part : FParts)
        if (!part.IsReference)
            AddHeadlineNames(part.Written, names);
    return names;
}

void TFieldFormula::Resolve(const TReferenceResolver& resolve) {
    for (TFormulaPart& part : FParts) {
        if (!part.IsReference)
            continue;
        part.Value = resolve(part.Name());
        if (!part.Value)
            throw EFormulaError(Format(SUnknownFieldName, {part.Name().trimmed()}));
    }
}

QString TFieldFormula::Written() const {
    QString result;
    for (const TFormulaPart& part : FParts)
        result += part.Written;
    return result;
}

QString TFieldFormula::Text() const {
    QString result;
    // One character more than a field holds tells FieldText whether the last
    // one kept starts a pair it would split.
    const qsizetype room = FieldTextLimit + 1;
    for (const TFormulaPart& part : FParts) {
        if (result.size() >= room)
            break;
        const QString& piece = part.Value ? *part.Value : part.Written;
        // Each piece adds only what still fits below room, so a value of 1000 characters copies at
        // most 256 of them.
        result += QStringView(piece).left(room - result.size());
    }
    return FieldText(result);
}
