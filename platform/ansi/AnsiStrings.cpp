#include "platform/ansi/AnsiStrings.h"

#include <algorithm>
#include <array>

#include <QCollator>
#include <QLocale>

namespace {

// Characters of the bytes 0x80 to 0x9F; the undefined bytes keep their own value.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char AnsiByte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (size_t i = 0; i < HighControlRange.size(); ++i) {
        if (HighControlRange[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray ToAnsi(QStringView text) {
    QByteArray result(text.size(), Qt::Uninitialized);
    result.truncate(ToAnsi(text, result.data()));
    return result;
}

qsizetype ToAnsi(QStringView text, char* out) {
    qsizetype written = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c < 0x80) {
            out[written++] = static_cast<char>(c);
            continue;
        }
        // A character outside the basic plane is one "?", not two.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        out[written++] = AnsiByte(c);
    }
    return written;
}

QStringList UnencodableCharacters(QStringView text) {
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (AnsiByte(c) != '?' || c == u'?')
            continue;
        const bool pair =
            QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode());
        const QString character = text.mid(i, pair ? 2 : 1).toString();
        if (!found.contains(character))
            found.append(character);
        if (pair)
            ++i;
    }
    return found;
}

QString FromAnsi(const char* bytes, qsizetype length) {
    // Windows-1252 differs from Latin-1 only in the bytes 0x80 to 0x9F.
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes);
    const bool latin1 =
        std::none_of(begin, begin + length, [](unsigned char b) { return b >= 0x80 && b < 0xA0; });
    if (latin1)
        return QString::fromLatin1(bytes, length);
    QString result(length, Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < length; ++i) {
        unsigned char b = begin[i];
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? HighControlRange[b - 0x80] : char16_t(b));
    }
    return result;
}

int AnsiCompareStr(const QString& s1, const QString& s2) {
    static thread_local QCollator collator = [] {
        QCollator c{QLocale(QLocale::English, QLocale::UnitedStates)};
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    int order = collator.compare(s1, s2);
    if (order == 0)
        order = QString::compare(s1, s2, Qt::CaseSensitive);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
