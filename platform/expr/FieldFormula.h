#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

// The most characters a form field holds and shows: what the record of its
// value keeps.
inline constexpr qsizetype FieldTextLimit = 255;

// text cut to what a field holds, never inside a surrogate pair.
QString FieldText(const QString& text);

// One piece of a form field's formula: text written in the formula, or a
// reference {Name} to another field, which stands for that field's value.
struct TFormulaPart {
    // The piece as written in the formula ("2 * " or "{ Price }").
    QString Written;
    bool IsReference = false;
    // For a resolved reference, the text of the referenced field's value.
    std::optional<QString> Value;

    // A reference's text between its braces, as written (blanks kept).
    QString Name() const { return IsReference ? Written.mid(1, Written.size() - 2) : QString(); }
};

// Gives the text a reference stands for, from the name written between its
// braces; no value when no field has that name.
using TReferenceResolver = std::function<std::optional<QString>(const QString& name)>;

// A form field's formula split at its references. A "{" opens a reference that
// the next "}" closes (a "{" inside a reference is part of its name); a "}"
// outside a reference, and a "{" that no "}" closes, stay written text.
class TFieldFormula {
public:
    explicit TFieldFormula(const QString& formula);

    const std::vector<TFormulaPart>& Parts() const { return FParts; }
    bool HasReferences() const;
    // The names of the references, blanks trimmed, in the formula's order.
    QStringList ReferenceNames() const;
    // The names written outside references between "<" and ">", the way a
    // headline names a merge field ("<Price>"), blanks trimmed: a name holds a
    // letter and no brace, so comparisons such as "{A}<5 && 6>{B}" name nothing.
    QStringList HeadlineNames() const;

    // Asks resolve for each reference in the formula's order and keeps the
    // answers. A name resolve does not know raises EFormulaError
    // (SUnknownFieldName); the references resolved before it keep their values.
    void Resolve(const TReferenceResolver& resolve);

    // The formula as written.
    QString Written() const;
    // The formula with each resolved reference replaced by its value's text and
    // everything else as written, cut to what a field holds (FieldText): what a
    // field shows when its formula fails. It is built only up to that length,
    // however long the values are.
    QString Text() const;

private:
    void AddWritten(const QString& text);
    void AddReference(const QString& reference);

    std::vector<TFormulaPart> FParts;
};
