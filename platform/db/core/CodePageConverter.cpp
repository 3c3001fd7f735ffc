#include "platform/db/core/CodePageConverter.h"

#include <cerrno>
#include <iconv.h>
#include <map>
#include <memory>
#include <mutex>

namespace {

constexpr char16_t Undefined = 0xFFFD;
constexpr char Unmapped = '?';
// What iconv produces and takes on the Unicode side: QString's UTF-16 units.
constexpr const char* UnicodeName = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";

// The names iconv knows the pages by.
QByteArray IconvNameOf(int codePage) {
    switch (codePage) {
    case 10000:
        return "MACINTOSH";
    case 10007:
        return "MAC-CYRILLIC";
    case 10029:
        return "MAC-CENTRALEUROPE";
    default:
        return "CP" + QByteArray::number(codePage);
    }
}

// One iconv descriptor, closed when it goes.
class TIconv {
public:
    TIconv(const char* to, const char* from) : FHandle(iconv_open(to, from)) {}
    ~TIconv() {
        if (Valid())
            iconv_close(FHandle);
    }
    TIconv(const TIconv&) = delete;
    TIconv& operator=(const TIconv&) = delete;

    bool Valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }
    // Converts what it can of in to out; answers iconv's errno, 0 when all of in
    // was converted.
    int Convert(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) const {
        char* source = const_cast<char*>(in);
        const std::size_t result = iconv(FHandle, &source, &inLeft, &out, &outLeft);
        in = source;
        return result == static_cast<std::size_t>(-1) ? errno : 0;
    }
    // Writes out what the descriptor holds back (a letter that may still take
    // a combining mark); answers iconv's errno.
    int Flush(char*& out, std::size_t& outLeft) const {
        const std::size_t result = iconv(FHandle, nullptr, nullptr, &out, &outLeft);
        return result == static_cast<std::size_t>(-1) ? errno : 0;
    }
    void Reset() const { iconv(FHandle, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t FHandle;
};

} // namespace

const TCodePageConverter* TCodePageConverter::Of(int codePage) {
    static std::mutex lock;
    static std::map<int, std::unique_ptr<TCodePageConverter>> converters;
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = converters.find(codePage);
    if (found != converters.end())
        return found->second.get();
    std::unique_ptr<TCodePageConverter> converter(new TCodePageConverter(codePage, IconvNameOf(codePage)));
    if (!converter->MakeTable() && !TIconv(UnicodeName, converter->FIconvName.constData()).Valid())
        converter.reset();
    return converters.emplace(codePage, std::move(converter)).first->second.get();
}

TCodePageConverter::TCodePageConverter(int codePage, QByteArray iconvName)
    : FCodePage(codePage), FIconvName(std::move(iconvName)) {}

bool TCodePageConverter::MakeTable() {
    const TIconv toUnicode(UnicodeName, FIconvName.constData());
    if (!toUnicode.Valid())
        return false;
    for (int byte = 0; byte < 256; ++byte) {
        const char in = static_cast<char>(byte);
        const char* source = &in;
        std::size_t inLeft = 1;
        char16_t unit[2] = {Undefined, 0};
        char* out = reinterpret_cast<char*>(unit);
        std::size_t outLeft = sizeof unit;
        toUnicode.Reset();
        int error = toUnicode.Convert(source, inLeft, out, outLeft);
        // A byte that starts a character of two: the page is no table's.
        if (error == EINVAL)
            return false;
        if (error == 0)
            error = toUnicode.Flush(out, outLeft);
        const bool single = error == 0 && outLeft == sizeof unit - sizeof(char16_t);
        FCharacters[static_cast<std::size_t>(byte)] = single ? unit[0] : Undefined;
    }
    for (int byte = 255; byte >= 0; --byte) {
        const char16_t c = FCharacters[static_cast<std::size_t>(byte)];
        if (c != Undefined)
            FBytes[c] = static_cast<char>(byte);
    }
    FSingleByte = true;
    return true;
}

QString TCodePageConverter::ToUnicode(QByteArrayView bytes) const {
    if (!FSingleByte)
        return ToUnicodeByIconv(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(FCharacters[static_cast<uint8_t>(bytes[i])]);
    return text;
}

QByteArray TCodePageConverter::FromUnicode(QStringView text) const {
    if (!FSingleByte)
        return FromUnicodeByIconv(text);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is one "?", not two.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes += Unmapped;
            ++i;
            continue;
        }
        const auto found = FBytes.find(text[i].unicode());
        bytes += found != FBytes.end() ? found->second : Unmapped;
    }
    return bytes;
}

// Undefined bytes become U+FFFD and the conversion goes on after them.
QString TCodePageConverter::ToUnicodeByIconv(QByteArrayView bytes) const {
    const TIconv toUnicode(UnicodeName, FIconvName.constData());
    std::u16string text(static_cast<std::size_t>(bytes.size()) + 1, u'\0');
    const char* in = bytes.data();
    std::size_t inLeft = static_cast<std::size_t>(bytes.size());
    char* out = reinterpret_cast<char*>(text.data());
    std::size_t outLeft = text.size() * sizeof(char16_t);
    // Each byte makes at most one UTF-16 unit, so the output never runs short.
    while (inLeft > 0) {
        if (toUnicode.Convert(in, inLeft, out, outLeft) == 0)
            break;
        *reinterpret_cast<char16_t*>(out) = Undefined;
        out += sizeof(char16_t);
        outLeft -= sizeof(char16_t);
        ++in;
        --inLeft;
        toUnicode.Reset();
    }
    toUnicode.Flush(out, outLeft);
    const auto length = static_cast<qsizetype>((text.size() * sizeof(char16_t) - outLeft) / sizeof(char16_t));
    return QString::fromUtf16(text.data(), length);
}

// Character by character, so that one the page lacks becomes "?" and the rest
// still converts.
QByteArray TCodePageConverter::FromUnicodeByIconv(QStringView text) const {
    const TIconv fromUnicode(FIconvName.constData(), UnicodeName);
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const char* in = reinterpret_cast<const char*>(text.utf16() + i);
        std::size_t inLeft = static_cast<std::size_t>(units) * sizeof(char16_t);
        char buffer[16];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        fromUnicode.Reset();
        if (fromUnicode.Convert(in, inLeft, out, outLeft) == 0 && fromUnicode.Flush(out, outLeft) == 0)
            bytes.append(buffer, out - buffer);
        else
            bytes.append(Unmapped);
        i += units - 1;
    }
    return bytes;
}
