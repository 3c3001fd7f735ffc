/*
 * Builds the fields of a nested formula form: one fill-in field of 255 letters and a chain of
 * computed fields. Each computed field's formula repeats a reference to the field before it.
 */
#include "tests/carddoc/objects/NestedFieldForm.h"

#include "carddoc/objects/FieldObject.h"

QString NestedFormLetters() {
    QString letters;
    for (int i = 0; i < 255; ++i)
        letters += QChar(u'a' + i % 26);
    return letters;
}

std::vector<TFieldSpec> NestedReferenceForm(int levels) {
    std::vector<TFieldSpec> fields{{QStringLiteral("B"), QString(), NestedFormLetters()}};
    const QString names = QStringLiteral("ACDEFGHIJK");
    for (int level = 0; level < levels && level < names.size(); ++level) {
        const QString reference = u'{' + fields.back().Name + u'}';
        // Each formula is 85 copies of a three-character reference, 255 characters. There are at
        // most 10 computed fields, one per letter of names.
        fields.push_back({QString(names[level]), reference.repeated(85), QString()});
    }
    return fields;
}

std::unique_ptr<TFieldObject> MakeSpecField(const TFieldSpec& spec) {
    TFieldObject::TTextSettings text;
    text.FontName = QStringLiteral("Arial");
    text.FontSize = 12;
    auto field =
        std::make_unique<TFieldObject>(false, false, 15, true, 0, text, false, spec.Formula, spec.Name);
    field->SetValue(spec.Value);
    return field;
}
