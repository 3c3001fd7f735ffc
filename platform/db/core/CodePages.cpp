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

} // namespace

bool IsConvertedCodePage(int codePage) {
    return ConverterOf(codePage) != nullptr;
}

QString TextFromCodePage(QByteArrayView bytes, int codePage) {
    const TCodePageConverter* converter = ConverterOf(codePage);
    return converter ? converter->ToUnicode(bytes) : FromAnsi(bytes.data(), bytes.size());
}

QByteArray TextToCodePage(QStringView text, int codePage) {
    const TCodePageConverter* converter = ConverterOf(codePage);
    return converter ? converter->FromUnicode(text) : ToAnsi(text);
}

QByteArray TextToCodePage(QStringView text, int codePage, qsizetype maxBytes) {
    QByteArray bytes = TextToCodePage(text, codePage);
    if (maxBytes < 0 || bytes.size() <= maxBytes)
        return bytes;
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
    if (ConverterOf(codePage) == nullptr && text.size() <= maxBytes)
        return ToAnsi(text, out);
    const QByteArray bytes = TextToCodePage(text, codePage, maxBytes);
    std::copy(bytes.begin(), bytes.end(), out);
    return bytes.size();
}

QString StorableText(QStringView text, int codePage, qsizetype maxBytes) {
    return TextFromCodePage(TextToCodePage(text, codePage, maxBytes), codePage);
}
