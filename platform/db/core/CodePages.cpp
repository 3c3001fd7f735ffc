#include "platform/db/core/CodePages.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/db/core/CodePageConverter.h"

namespace {

constexpr int WindowsWestern = 1252;

// The converter of a page other than Windows-1252, whose bytes are the memory's.
const TCodePageConverter* ConverterOf(int codePage) {
    return codePage == WindowsWestern ? nullptr : TCodePageConverter::Of(codePage);
}

} // namespace

bool IsConvertedCodePage(int codePage) {
    return ConverterOf(codePage) != nullptr;
}

QByteArray CodePageToAnsi(const QByteArray& bytes, int codePage) {
    const TCodePageConverter* converter = ConverterOf(codePage);
    return converter ? ToAnsi(converter->ToUnicode(bytes)) : bytes;
}

QByteArray AnsiToCodePage(const QByteArray& ansi, int codePage) {
    const TCodePageConverter* converter = ConverterOf(codePage);
    return converter ? converter->FromUnicode(FromAnsi(ansi)) : ansi;
}
