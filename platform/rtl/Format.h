#pragma once

#include <initializer_list>

#include <QString>
#include <QVariant>

// The run-time library's Format: "%s", "%d", "%u", "%x", "%p", "%e", "%f", "%g"
// and "%n" with optional "-", width and ".precision", "%%" for a percent sign.
// The system's messages are written with it so that their texts stay as they are
// shown ("Class %s not found"). A format that does not fit its arguments raises
// EConvertError.
QString Format(const QString& format, std::initializer_list<QVariant> args);
inline QString Format(const char* format, std::initializer_list<QVariant> args) {
    return Format(QString::fromUtf8(format), args);
}
