#include "platform/db/core/CodePages.h"

#include "platform/db/core/CodePageConverter.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct PageCase {
    int codePage;
    QByteArray dos;
    QByteArray ansi;
};

} // namespace

TEST(CodePagesTest, DosBytesBecomeWindowsBytesAndBack) {
    const std::vector<PageCase> cases = {
        {437, "caf\x82", "caf\xE9"},   // é
        {437, "\x9A\x81", "\xDC\xFC"}, // Ü ü
        {437, "\xE1", "\xDF"},         // ß
        {850, "\x9B\x9D", "\xF8\xD8"}, // ø Ø
        {850, "\xB8", "\xA9"},         // ©
        {850, "\xD5", "?"},            // dotless i: no Windows-1252 byte
        {437, "\xB0\xDB", "??"},       // shades and blocks
        {437, "plain text", "plain text"},
        {852, "\xA2\x84", "\xF3\xE4"},  // ó ä
        {852, "\x88", "?"},             // ł: no Windows-1252 byte
        {1251, "\x88\xAB", "\x80\xAB"}, // € «
        {1251, "\xC0", "?"},            // Cyrillic A
        {1250, "\x8A\xE9", "\x8A\xE9"}, // Š é
        {1253, "\xAA", "?"},            // a byte the page leaves undefined
        {10000, "\x8E", "\xE9"},        // é on the Macintosh
        {932,
         "ab\x82\xA0"
         "c",
         "ab?c"},           // a two-byte Japanese letter
        {936, "\x81", "?"}, // a lead byte without its second byte
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.dos.toHex().toStdString());
        EXPECT_EQ(CodePageToAnsi(c.dos, c.codePage), c.ansi);
        if (!c.ansi.contains('?')) {
            EXPECT_EQ(AnsiToCodePage(c.ansi, c.codePage), c.dos);
        }
    }
    EXPECT_EQ(AnsiToCodePage("\x80", 437), QByteArray("?")); // the euro sign
    EXPECT_EQ(AnsiToCodePage("\x80", 1252), QByteArray("\x80"));
    EXPECT_EQ(CodePageToAnsi("\x82", 1250), QByteArray("\x82"));
    EXPECT_TRUE(IsConvertedCodePage(850));
    EXPECT_FALSE(IsConvertedCodePage(1252));
    EXPECT_FALSE(IsConvertedCodePage(4711));
    EXPECT_EQ(CodePageToAnsi("\xE9", 4711), QByteArray("\xE9"));
}

TEST(CodePagesTest, TwoByteCharactersConvertBothWays) {
    const QString text = QString::fromUtf8("\u3042 \u00e9");
    const QByteArray sjis = TCodePageConverter::Of(932)->FromUnicode(text);
    EXPECT_EQ(sjis, QByteArray("\x82\xA0 ?"));
    EXPECT_EQ(TCodePageConverter::Of(932)->ToUnicode(sjis), QString::fromUtf8("\u3042 ?"));
    EXPECT_EQ(TCodePageConverter::Of(4711), nullptr);
}

TEST(CodePagesTest, EveryWindowsCharacterOfThePageRoundTrips) {
    for (const int page : {437, 850, 852, 866, 1250, 1251, 1253, 1257, 10000}) {
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const QByteArray dos(1, static_cast<char>(byte));
            const QByteArray ansi = CodePageToAnsi(dos, page);
            if (ansi != "?") {
                EXPECT_EQ(AnsiToCodePage(ansi, page), dos) << page << " " << byte;
            }
        }
    }
}
