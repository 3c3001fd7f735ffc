#include "platform/db/core/CodePages.h"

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
}

TEST(CodePagesTest, EveryWindowsCharacterOfThePageRoundTrips) {
    for (const int page : {437, 850}) {
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const QByteArray dos(1, static_cast<char>(byte));
            const QByteArray ansi = CodePageToAnsi(dos, page);
            if (ansi != "?") {
                EXPECT_EQ(AnsiToCodePage(ansi, page), dos) << page << " " << byte;
            }
        }
    }
}
