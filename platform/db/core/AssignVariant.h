#pragma once

#include "platform/ansi/AnsiStrings.h"
#include "platform/rtl/DateTime.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

// Gives target (a field or a parameter) the value of a variant through the typed
// setter that fits the variant's type: Clear for null, SetAsBoolean, SetAsInteger
// for the small integers, SetAsFloat for the wider numbers, SetAsDateTime for
// dates and times, SetAsString for text (bytes are Windows-1252) and the rest.
template <class TTarget>
void AssignVariant(TTarget& target, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        target.Clear();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        target.SetAsBoolean(value.toBool());
        return;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        target.SetAsInteger(value.toInt());
        return;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        target.SetAsFloat(value.toDouble());
        return;
    case QMetaType::QDate:
        target.SetAsDateTime(QDateToDateTime(value.toDate()));
        return;
    case QMetaType::QTime:
        target.SetAsDateTime(MSecsToDateTime(value.toTime().msecsSinceStartOfDay()));
        return;
    case QMetaType::QDateTime:
        target.SetAsDateTime(QDateTimeToDateTime(value.toDateTime()));
        return;
    case QMetaType::QByteArray:
        target.SetAsString(FromAnsi(value.toByteArray()));
        return;
    default:
        target.SetAsString(value.toString());
        return;
    }
}
