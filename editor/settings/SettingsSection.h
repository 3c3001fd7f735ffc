#pragma once

#include "platform/gdi/FontStyles.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <limits>

#include <QString>

class TCustomIniFile;

namespace brevanto {

// One section of the editor's settings file seen as a list of typed fields. A group
// of settings names its fields once, in file order, each under its key; the same
// list then either reads the section or writes it, so that the keys, their order
// and the fields cannot drift apart between reader and writer.
//
// Reading: a field holds its default beforehand and keeps it when the key is
// missing, when its value is not a number, or when the number does not fit the
// field (a byte outside 0..255, an enumeration past its last value, a 16-bit value
// outside its range), so that no stored value is ever used as an index it cannot be.
// Writing: Booleans as "1" and "0", numbers as decimal text, strings as they are.
class TSettingsSection {
public:
    static TSettingsSection Reader(const TCustomIniFile& ini, const QString& section);
    static TSettingsSection Writer(TCustomIniFile& ini, const QString& section);

    void Boolean(const QString& key, bool& field);
    // highest: the last value of the enumeration the byte holds.
    void Byte(const QString& key, uint8_t& field, uint8_t highest = std::numeric_limits<uint8_t>::max());
    void SmallInt(const QString& key, int16_t& field);
    void Integer(const QString& key, int32_t& field, int32_t lowest = std::numeric_limits<int32_t>::min(),
                 int32_t highest = std::numeric_limits<int32_t>::max());
    void Color(const QString& key, TColor& field);
    // The set as its byte: bit 0 bold, 1 italic, 2 underline, 3 strikeout.
    void FontStyle(const QString& key, TFontStyles& field);
    void String(const QString& key, QString& field);

private:
    TSettingsSection(const TCustomIniFile* source, TCustomIniFile* target, const QString& section);

    // Reads the key into value when it holds an integer within lowest..highest.
    template <class Field>
    void ReadRanged(const QString& key, Field& value, int32_t lowest, int32_t highest) const;

    const TCustomIniFile* FSource;
    TCustomIniFile* FTarget;
    QString FSection;
};

} // namespace brevanto
