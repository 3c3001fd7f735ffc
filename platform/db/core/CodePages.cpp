#include "platform/db/core/CodePages.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/db/core/CodePageConverter.h"

#include <algorithm>

namespace {

constexpr int WindowsWestern = 1252;

// The converter of a page other than Windows-1252, whose conversion is the
// project's own (every byte converts, and back).
const TCodePageConverter* ConverterOf(int codePage) {
    return codePage == WindowsWestern ? nullptr : TCodePageConverter::Of(codePage);
}

// UTF-16 units of the character at i: a surrogate pair is one character.
qsizetype CharacterUnits(QStringView text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// A character without bytes in UTF-8 (a surrogate without its other half) is
// written as "?", as the other pages write the characters they lack.
QByteArray Utf8Bytes(QStringView text) {
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); }))
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = CharacterUnits(text, i);
        const QStringView character = text.sliced(i, units);
        bytes += character.front().isSurrogate() && units == 1 ? QByteArray("?") : character.toUtf8();
        i += units;
    }
    return bytes;
}

bool IsUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

bool IsConvertedCodePage(int codePage) {
    return codePage == Utf8CodePage || ConverterOf(codePage) != nullptr;
}

QString TextFromCodePage(QByteArrayView bytes, int codePage) {
    if (codePage == Utf8CodePage)
        return QString::fromUtf8(bytes);
    const TCodePageConverter* converter = ConverterOf(codePage);
    return converter ? converter->ToUnicode(bytes) : FromAnsi(bytes.data(), bytes.size());
}

QByteArray TextToCodePage(QStringView text, int codePage) {
    if (codePage == Utf8CodePage)
        return Utf8Bytes(text);
    const TCodePageConverter* converter = ConverterOf(codePage);
    return converter ? converter->FromUnicode(text) : ToAnsi(text);
}

QByteArray TextToCodePage(QStringView text, int codePage, qsizetype maxBytes) {
    QByteArray bytes = TextToCodePage(text, codePage);
    if (maxBytes < 0 || bytes.size() <= maxBytes)
        return bytes;
    if (codePage == Utf8CodePage) {
        // Cut before the first byte of the character that does not fit whole.
        qsizetype end = maxBytes;
        while (end > 0 && IsUtf8Continuation(bytes[end]))
            --end;
        bytes.truncate(end);
        return bytes;
    }
    // Character by character, so that a character of two bytes is never split.
    bytes.clear();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = CharacterUnits(text, i);
        const QByteArray character = TextToCodePage(text.sliced(i, units), codePage);
        if (bytes.size() + character.size() > maxBytes)
            break;
        bytes += character;
        i += units;
    }
    return bytes;
}

qsizetype TextToCodePage(QStringView text, int codePage, qsizetype maxBytes, char* out) {
    // A character takes at most a byte of Windows-1252.
    if (!IsConvertedCodePage(codePage) && text.size() <= maxBytes)
        return ToAnsi(text, out);
    const QByteArray bytes = TextToCodePage(text, codePage, maxBytes);
    std::copy(bytes.begin(), bytes.end(), out);
    return bytes.size();
}

QString StorableText(QStringView text, int codePage, qsizetype maxBytes) {
    return TextFromCodePage(TextToCodePage(text, codePage, maxBytes), codePage);
}

QStringList UnstorableCharacters(QStringView text, int codePage) {
    if (!IsConvertedCodePage(codePage))
        return UnencodableCharacters(text);
    if (codePage == Utf8CodePage && !text.contains(u'?') && !Utf8Bytes(text).contains('?'))
        return {};
    QStringList found;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = CharacterUnits(text, i);
        const QStringView character = text.sliced(i, units);
        i += units;
        if (character == u'?' || found.contains(character))
            continue;
        if (TextFromCodePage(TextToCodePage(character, codePage), codePage) != character)
            found.append(character.toString());
    }
    return found;
}

bool IsAsciiBytes(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsUtf8WithNonAscii(QByteArrayView bytes) {
    bool nonAscii = false;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lengths and first continuation bytes RFC 3629 allows: no overlong
        // forms, no surrogates, nothing above U+10FFFF.
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else
            return false;
        if (i + length > bytes.size())
            return false;
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < low || second > high)
            return false;
        for (int k = 2; k < length; ++k)
            if (!IsUtf8Continuation(bytes[i + k]))
                return false;
        nonAscii = true;
        i += length;
    }
    return nonAscii;
}
