#include "platform/expr/FieldFormula.h"

#include "platform/expr/FormulaError.h"
#include "platform/rtl/Format.h"

TFieldFormula::TFieldFormula(const QString& formula) {
    QString written;
    qsizetype i = 0;
    while (i < formula.size()) {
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
    for (const TFormulaPart& part : FParts)
        result += part.Value ? *part.Value : part.Written;
    return result;
}
