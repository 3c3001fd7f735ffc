/*
 * Each section is either a reader or a writer: Reader and Writer set exactly one of FSource and
 * FTarget, and every typed method tests FTarget to pick the direction, so a writer never
 * dereferences FSource. Numeric reads funnel through ReadRanged, and Color and FontStyle reuse
 * Integer and Byte.
 */
#include "editor/settings/SettingsSection.h"

#include "platform/ini/CustomIniFile.h"

namespace brevanto {

TSettingsSection::TSettingsSection(const TCustomIniFile* source, TCustomIniFile* target,
                                   const QString& section)
    : FSource(source), FTarget(target), FSection(section) {}

TSettingsSection TSettingsSection::Reader(const TCustomIniFile& ini, const QString& section) {
    return TSettingsSection(&ini, nullptr, section);
}

TSettingsSection TSettingsSection::Writer(TCustomIniFile& ini, const QString& section) {
    return TSettingsSection(nullptr, &ini, section);
}

template <class Field>
void TSettingsSection::ReadRanged(const QString& key, Field& value, int32_t lowest, int32_t highest) const {
    // The current value is the default: a missing or unreadable key gives it back,
    // and it always lies within the range.
    const int32_t read = FSource->ReadInteger(FSection, key, static_cast<int32_t>(value));
    // Example: a Byte bounded by 15 with a stored 20 fails the test and keeps its value; a stored
    // non-number returns the current value, which passes and is reassigned unchanged.
    if (read >= lowest && read <= highest)
        value = static_cast<Field>(read);
}

void TSettingsSection::Boolean(const QString& key, bool& field) {
    if (FTarget)
        FTarget->WriteBool(FSection, key, field);
    else
        field = FSource->ReadBool(FSection, key, field);
}

// Reading widens to 0..highest in 32 bits, so negative numbers and numbers above 255 are rejected
// too.
void TSettingsSection::Byte(const QString& key, uint8_t& field, uint8_t highest) {
    if (FTarget)
        FTarget->WriteInteger(FSection, key, field);
    else
        ReadRanged(key, field, 0, highest);
}

void TSettingsSection::SmallInt(const QString& key, int16_t& field) {
    if (FTarget)
        FTarget->WriteInteger(FSection, key, field);
    else
        ReadRanged(key, field, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
}

void TSettingsSection::Integer(const QString& key, int32_t& field, int32_t lowest, int32_t highest) {
    if (FTarget)
        FTarget->WriteInteger(FSection, key, field);
    else
        ReadRanged(key, field, lowest, highest);
}

void TSettingsSection::Color(const QString& key, TColor& field) {
    Integer(key, field);
}

void TSettingsSection::FontStyle(const QString& key, TFontStyles& field) {
    // The set travels as a byte in both directions: the writer stores the bits, and the reader
    // either replaces them or keeps the current set, which is then rebuilt from its own byte.
    uint8_t bits = field.ToByte();
    // Bits past strikeout name no style.
    Byte(key, bits, TFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut}.ToByte());
    field = TFontStyles::FromByte(bits);
}

void TSettingsSection::String(const QString& key, QString& field) {
    if (FTarget)
        FTarget->WriteString(FSection, key, field);
    else
        field = FSource->ReadString(FSection, key, field);
}

} // namespace brevanto
