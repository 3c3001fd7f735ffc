/*
 * Builds property values whose tag type matches the member they fill, and turns any value into a
 * table field's text by the type in its tag's low 16 bits. String, Bytes, Time and Missing replace
 * that type. Integer keeps the caller's tag unchanged, so the tag must already carry an integer
 * type.
 */
#include "foundation/database/WabDefs.h"

#include "platform/db/core/FieldText.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"

#include <QtEndian>

TPropValue TPropValue::String(uint32_t tag, const QString& text) {
    TPropValue value;
    value.Tag = CHANGE_PROP_TYPE(tag, PT_STRING8);
    value.Text = text;
    return value;
}

TPropValue TPropValue::Integer(uint32_t tag, int32_t number) {
    TPropValue value;
    value.Tag = tag;
    value.Long = number;
    return value;
}

TPropValue TPropValue::Bytes(uint32_t tag, const QByteArray& bytes) {
    TPropValue value;
    value.Tag = CHANGE_PROP_TYPE(tag, PT_BINARY);
    value.Binary = bytes;
    return value;
}

TPropValue TPropValue::Time(uint32_t tag, const QDateTime& moment) {
    TPropValue value;
    value.Tag = CHANGE_PROP_TYPE(tag, PT_SYSTIME);
    value.SysTime = moment;
    return value;
}

TPropValue TPropValue::Missing(uint32_t tag) {
    TPropValue value;
    value.Tag = CHANGE_PROP_TYPE(tag, PT_ERROR);
    return value;
}

namespace {

// Only a 4-byte value also shows its number: bytes 01 00 00 00 give "[Binary - Size: 4 bytes]
// (00000001)", while 16 bytes give the size alone.
QString BinaryText(const QByteArray& bytes) {
    if (bytes.size() != 4)
        return Format("[Binary - Size: %d bytes]", {bytes.size()});
    // The first 4 bytes as a 32-bit number, as the platform stores it (little end first).
    uint32_t number = qFromLittleEndian<uint32_t>(bytes.constData());
    return Format("[Binary - Size: %d bytes] (%.8x)", {bytes.size(), number});
}

// An invalid moment gives empty text. The date is taken after conversion to local time, so 23:30
// UTC shows as the next day where the local offset is +02:00.
QString LocalDateText(const QDateTime& moment) {
    if (!moment.isValid())
        return QString();
    return DateToStr(QDateToDateTime(moment.toLocalTime().date()));
}

} // namespace

QString PropValueToString(const TPropValue& value) {
    switch (PROP_TYPE(value.Tag)) {
    case PT_I2:
        // The 32-bit member is cut to 16 bits and read as signed, so 65535 shows as -1.
        return QString::number(static_cast<int16_t>(value.Long));
    case PT_LONG:
        return QString::number(value.Long);
    case PT_R4:
    case PT_DOUBLE:
        return FloatToText(value.Double);
    case PT_ERROR:
        return QString();
    case PT_BOOLEAN:
        // Read as unsigned 16 bits, so a stored -1 shows as 65535.
        return QString::number(static_cast<uint16_t>(value.Long));
    case PT_STRING8:
        return value.Text;
    case PT_SYSTIME:
        return LocalDateText(value.SysTime);
    case PT_BINARY:
        return BinaryText(value.Binary);
    default:
        return Format("[Unknown type %x]", {PROP_TYPE(value.Tag)});
    }
}
