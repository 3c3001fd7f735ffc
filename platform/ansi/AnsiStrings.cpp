#include "platform/ansi/AnsiStrings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

// Windows-1252 differs from Latin-1 only in the bytes 0x80 to 0x9F.
bool IsHighControl(unsigned char b) {
    return (b & 0xE0) == 0x80;
}

char16_t AnsiCharacter(unsigned char b) {
    return IsHighControl(b) ? HighControlRange[b - 0x80] : char16_t(b);
}

// The top bit of each byte of w that is one of 0x80 to 0x9F (top bit set, the two
// below it clear), every other bit clear.
uint64_t HighControlBits(uint64_t w) {
    return w & ~(w << 1) & ~(w << 2) & 0x8080808080808080u;
}

// Strings are converted in blocks of this many bytes: fixed-size loops, which the
// compiler turns into vector instructions, with a test of the whole block for the
// bytes 0x80 to 0x9F, so that the common case takes a few instructions per block.
constexpr qsizetype AnsiBlock = AnsiBlockSize;

// The low count bytes of a word (all of them from 8 on, none below 1).
uint64_t LowBytes(qsizetype count) {
    return count >= 8 ? ~uint64_t(0) : count <= 0 ? 0 : (uint64_t(1) << (8 * count)) - 1;
}

// Writes the characters of the bytes 0x80 to 0x9F that bits marks (the top bit of
// each such byte of word, as HighControlBits gives it) to out.
void FixHighControls(uint64_t word, uint64_t bits, char16_t* out) {
    for (; bits != 0; bits &= bits - 1) {
        const int byte = std::countr_zero(bits) / 8;
        out[byte] = HighControlRange[((word >> (8 * byte)) & 0xFF) - 0x80];
    }
}

// Converts AnsiBlock bytes to out, of which only the first count (1 to AnsiBlock)
// need be right: the bytes after them may be anything, and only the first count
// are looked at for the bytes 0x80 to 0x9F, so that what follows a string cannot
// slow it down.
void ConvertBlock(const char* bytes, char16_t* out, qsizetype count = AnsiBlock) {
    char16_t wide[AnsiBlock];
    for (qsizetype i = 0; i < AnsiBlock; ++i)
        wide[i] = static_cast<unsigned char>(bytes[i]);
    std::memcpy(out, wide, sizeof wide);
    uint64_t low;
    uint64_t high;
    std::memcpy(&low, bytes, sizeof low);
    std::memcpy(&high, bytes + sizeof low, sizeof high);
    const uint64_t lowBits = HighControlBits(low) & LowBytes(count);
    const uint64_t highBits = HighControlBits(high) & LowBytes(count - 8);
    if ((lowBits | highBits) != 0) {
        FixHighControls(low, lowBits, out);
        FixHighControls(high, highBits, out + 8);
    }
}

// Writes AnsiBlock characters to out when all of them are ASCII, as most text is,
// and tells whether it did; a block with any other character is left to the
// character-by-character conversion.
bool NarrowAsciiBlock(const char16_t* characters, char* out) {
    char16_t any = 0;
    for (qsizetype i = 0; i < AnsiBlock; ++i)
        any |= characters[i];
    if (any >= 0x80)
        return false;
    for (qsizetype i = 0; i < AnsiBlock; ++i)
        out[i] = static_cast<char>(characters[i]);
    return true;
}

} // namespace

QByteArray ToAnsi(QStringView text) {
    QByteArray result(text.size(), Qt::Uninitialized);
    result.truncate(ToAnsi(text, result.data()));
    return result;
}

qsizetype ToAnsi(QStringView text, char* out) {
    const auto* characters = reinterpret_cast<const char16_t*>(text.utf16());
    qsizetype i = 0;
    while (text.size() - i >= AnsiBlock && NarrowAsciiBlock(characters + i, out + i))
        i += AnsiBlock;
    qsizetype written = i;
    for (; i < text.size(); ++i) {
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

QChar FromAnsi(char byte) {
    return QChar(AnsiCharacter(static_cast<unsigned char>(byte)));
}

void FromAnsi(const char* bytes, qsizetype length, QChar* out) {
    auto* wide = reinterpret_cast<char16_t*>(out);
    if (length < AnsiBlock) {
        // A short string is converted as one block padded with zeros.
        char padded[AnsiBlock] = {};
        std::memcpy(padded, bytes, size_t(std::max<qsizetype>(length, 0)));
        char16_t block[AnsiBlock];
        ConvertBlock(padded, block);
        std::memcpy(wide, block, size_t(std::max<qsizetype>(length, 0)) * sizeof(char16_t));
        return;
    }
    for (qsizetype done = 0; length - done >= AnsiBlock; done += AnsiBlock)
        ConvertBlock(bytes + done, wide + done);
    // The last block ends with the string, overlapping the one before it.
    if (length % AnsiBlock != 0)
        ConvertBlock(bytes + length - AnsiBlock, wide + length - AnsiBlock);
}

void FromAnsiBlocks(const char* bytes, qsizetype length, QChar* out) {
    auto* wide = reinterpret_cast<char16_t*>(out);
    for (qsizetype done = 0; done < length; done += AnsiBlock)
        ConvertBlock(bytes + done, wide + done, length - done);
}

QString FromAnsi(const char* bytes, qsizetype length) {
    if (!bytes)
        return QString();
    QString result(length, Qt::Uninitialized);
    FromAnsi(bytes, length, result.data());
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
