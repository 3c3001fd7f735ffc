/*
 * Builds the refusal for typed text with letters the table's code page cannot store, or a string
 * field's text exceeding its size in that page's bytes; CheckTypedText raises it.
 */
#include "platform/db/core/TypedText.h"

#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/DataSet.h"
#include "platform/db/core/Field.h"
#include "platform/db/core/FieldValue.h"
#include "platform/rtl/Format.h"

QString LettersNotStoredMessage(QStringView text, int codePage) {
    const QStringList letters = UnstorableCharacters(text, codePage);
    return letters.isEmpty()
               ? QString()
               : Format(QString::fromUtf8(SLettersNotStored), {letters.join(QStringLiteral(", "))});
}

QString LettersNotStoredMessage(const TField& field, QStringView text) {
    if (ValueKindOf(field.DataType()) != TFieldValue::TKind::Text)
        return QString();
    const TDataSet* dataSet = field.DataSet();
    // A field attached to no data set is checked against page 1252.
    const int codePage = dataSet != nullptr ? dataSet->TextCodePage() : 1252;
    const QString refused = LettersNotStoredMessage(text, codePage);
    // Unstorable letters take precedence; the byte length is checked only for ftString fields with
    // a positive size, so memo fields skip it.
    if (!refused.isEmpty() || field.DataType() != TFieldType::ftString || field.Size() <= 0)
        return refused;
    const qsizetype bytes = TextToCodePage(text, codePage).size();
    // Example: Size 10 and six letters of two bytes each give 12 bytes, so the message names 10
    // and 12.
    return bytes <= field.Size() ? QString()
                                 : Format(QString::fromUtf8(STextTooLongForField),
                                          {field.FieldName(), field.Size(), int(bytes)});
}

void CheckTypedText(const TField& field, QStringView text) {
    const QString refused = LettersNotStoredMessage(field, text);
    if (!refused.isEmpty())
        throw EDatabaseError(refused);
}
