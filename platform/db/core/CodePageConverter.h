#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Converts between the bytes of one code page and Unicode through the system's
// iconv. A page of one byte a character converts through a table made once from
// iconv; a page whose characters take one or two bytes (932, 936, 949, 950)
// through iconv on each call. Converters are made on first use and live as long
// as the program; they may be used from any thread.
class TCodePageConverter {
public:
    // The converter of a Windows or DOS code page number (437, 852, 1251, ...,
    // 10000 and up for the Macintosh pages); nullptr when the system has none.
    static const TCodePageConverter* Of(int codePage);

    int CodePage() const { return FCodePage; }
    // A byte or sequence the page leaves undefined becomes U+FFFD.
    QString ToUnicode(QByteArrayView bytes) const;
    // A character the page has no bytes for becomes "?".
    QByteArray FromUnicode(QStringView text) const;

    TCodePageConverter(const TCodePageConverter&) = delete;
    TCodePageConverter& operator=(const TCodePageConverter&) = delete;

private:
    TCodePageConverter(int codePage, QByteArray iconvName);
    // Fills the table; false when the page has characters of more than one byte
    // or iconv does not know it.
    bool MakeTable();
    QString ToUnicodeByIconv(QByteArrayView bytes) const;
    QByteArray FromUnicodeByIconv(QStringView text) const;

    int FCodePage;
    QByteArray FIconvName;
    bool FSingleByte = false;
    std::array<char16_t, 256> FCharacters{};
    std::unordered_map<char16_t, char> FBytes;
};
