/*
 * Implements the typed reads and writes of an INI file on top of a TIniDocument that descendants
 * supply. Reads go through Contents and then the descendant's ReadValue. Every edit goes through
 * ApplyEdit, which calls Changed only when the document reports a real change. Integer text is
 * parsed by ParseInteger, which accepts the "$" hexadecimal form and holds to the exact int32
 * range.
 */
#include "platform/ini/CustomIniFile.h"

#include <optional>

namespace {

// Gives the digit's value in base, or -1 for any character that is not a digit; only base 16
// accepts letters, in either case.
int DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// An integer as the run-time library reads one: an optional sign, then decimal
// digits, or "$" and hexadecimal digits giving the integer's 32 bits. Empty when
// the text is anything else or out of range.
std::optional<int32_t> ParseInteger(QStringView text) {
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    const bool hex = text.startsWith(u'$');
    const int base = hex ? 16 : 10;
    if (hex)
        text = text.mid(1);
    if (text.isEmpty())
        return std::nullopt;
    // The range check after each digit keeps the running total below 2^32, so the uint64_t never
    // overflows however long the text is.
    uint64_t magnitude = 0;
    for (QChar c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > UINT32_MAX)
            return std::nullopt;
    }
    int64_t value = static_cast<int64_t>(magnitude);
    // Hexadecimal gives the raw 32 bits: "$FFFFFFFF" reads as -1, and "-$FFFFFFFF" then as 1.
    // Decimal must fit the signed range: "-2147483648" is accepted and "2147483648" is not.
    if (hex)
        value = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
    else if (magnitude > (negative ? 0x80000000u : 0x7FFFFFFFu))
        return std::nullopt;
    return static_cast<int32_t>(negative ? -value : value);
}

} // namespace

TCustomIniFile::TCustomIniFile(QString fileName) : FFileName(std::move(fileName)) {}

TCustomIniFile::~TCustomIniFile() = default;

template <class Edit>
bool TCustomIniFile::ApplyEdit(Edit edit) {
    // The edit returns whether it changed the document, and Changed follows only then, so
    // rewriting an equal value makes no Changed call.
    const bool changed = edit(EditableContents());
    if (changed)
        Changed();
    return changed;
}

std::optional<QString> TCustomIniFile::Value(const QString& section, const QString& key) const {
    std::optional<QString> text = Contents().Value(section, key);
    // ReadValue is applied only to a value that exists, so a missing key still yields the caller's
    // default unchanged.
    if (text)
        text = ReadValue(*text);
    return text;
}

QString TCustomIniFile::ReadString(const QString& section, const QString& key,
                                   const QString& defaultValue) const {
    return Value(section, key).value_or(defaultValue);
}

int32_t TCustomIniFile::ReadInteger(const QString& section, const QString& key, int32_t defaultValue) const {
    std::optional<QString> text = Value(section, key);
    if (!text)
        return defaultValue;
    // Text that does not parse, such as "12a", an empty value or a lone "$", also gives the
    // default.
    return ParseInteger(*text).value_or(defaultValue);
}

bool TCustomIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    // The default passes through the integer read as 1 or 0, so a missing or unparsable value
    // returns it unchanged.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    ApplyEdit([&](TIniDocument& document) { return document.SetValue(section, key, value); });
}

void TCustomIniFile::WriteInteger(const QString& section, const QString& key, int32_t value) {
    WriteString(section, key, QString::number(value));
}

void TCustomIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList TCustomIniFile::ReadSection(const QString& section) const {
    return Contents().KeyNames(section);
}

QStringList TCustomIniFile::ReadSections() const {
    return Contents().SectionNames();
}

QStringList TCustomIniFile::ReadSectionValues(const QString& section) const {
    QStringList entries = Contents().SectionValues(section);
    // A key name holds no "=": the first one ends it.
    for (QString& entry : entries) {
        const qsizetype equals = entry.indexOf(u'=');
        // Only the part after the first "=" goes through ReadValue: "Key=a=b" keeps "Key=" as it
        // is and passes "a=b".
        entry = entry.left(equals + 1) + ReadValue(entry.mid(equals + 1));
    }
    return entries;
}

bool TCustomIniFile::SectionExists(const QString& section) const {
    return Contents().SectionExists(section);
}

bool TCustomIniFile::ValueExists(const QString& section, const QString& key) const {
    return Contents().Value(section, key).has_value();
}

void TCustomIniFile::EraseSection(const QString& section) {
    ApplyEdit([&](TIniDocument& document) { return document.EraseSection(section); });
}

void TCustomIniFile::DeleteKey(const QString& section, const QString& key) {
    ApplyEdit([&](TIniDocument& document) { return document.DeleteKey(section, key); });
}

bool TCustomIniFile::RenameSection(const QString& section, const QString& newName) {
    return ApplyEdit([&](TIniDocument& document) { return document.RenameSection(section, newName); });
}
