/*
 * Checks conversion between Qt strings and bytes stored in a code page. TextFromCodePage decodes
 * and TextToCodePage encodes, optionally cut to a byte limit or written into the caller's buffer.
 * StorableText returns what survives storing, and UnstorableCharacters lists what a page cannot
 * hold. IsConvertedCodePage and TCodePageConverter::Of report whether a page has its own
 * converter; Of returns null when it has none. Characters a page lacks are stored as "?", and
 * bytes that cannot be decoded come back as U+FFFD.
 */
#include "platform/db/core/CodePages.h"

#include "platform/db/core/CodePageConverter.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct PageCase {
    int codePage;
    QByteArray stored;
    QString text;
};

} // namespace

TEST(CodePagesTest, StoredBytesReadAsTheirLettersAndBack) {
    // Each pair is checked in both directions, so the bytes and the text in a case must map one to
    // one.
    const std::vector<PageCase> cases = {
        {437, "caf\x82", QStringLiteral("caf\u00e9")},
        {437, "\x9A\x81", QStringLiteral("\u00dc\u00fc")},
        {437, "\xE1", QStringLiteral("\u00df")},
        {850, "\x9B\x9D", QStringLiteral("\u00f8\u00d8")},
        {850, "\xB8", QStringLiteral("\u00a9")},
        {850, "\xD5", QStringLiteral("\u0131")},           // dotless i
        {437, "\xB0\xDB", QStringLiteral("\u2591\u2588")}, // shades and blocks
        {437, "plain text", QStringLiteral("plain text")},
        {852, "\xA2\x84", QStringLiteral("\u00f3\u00e4")},
        {852, "\x88\xA5", QStringLiteral("\u0142\u0105")}, // ł ą
        {866, "\x8F\xE0\xA8", QStringLiteral("\u041f\u0440\u0438")},
        {1251, "\x88\xAB", QStringLiteral("\u20ac\u00ab")},
        {1251, "\xC0\xFF\xA8", QStringLiteral("\u0410\u044f\u0401")},
        {1250, "\x8A\xE9\xB3", QStringLiteral("\u0160\u00e9\u0142")},
        {1252, "\x80\xE9\x81", QStringLiteral("\u20ac\u00e9\u0081")}, // every byte has a character
        {4711, "\xE9", QStringLiteral("\u00e9")},                     // a page not converted: Windows-1252
        {10000, "\x8E", QStringLiteral("\u00e9")},                    // on the Macintosh
        {932,
         "ab\x82\xA0"
         "c",
         QStringLiteral("ab\u3042c")}, // a two-byte Japanese letter
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.codePage);
        SCOPED_TRACE(c.stored.toHex().toStdString());
        EXPECT_EQ(TextFromCodePage(c.stored, c.codePage), c.text);
        EXPECT_EQ(TextToCodePage(c.text, c.codePage), c.stored);
    }
}

TEST(CodePagesTest, CharactersThePageLacksAreWrittenAsQuestionMarks) {
    // These cases run only the encoding direction, since decoding "?" gives "?" back. A character
    // outside the basic plane is two UTF-16 units but becomes a single "?".
    const std::vector<PageCase> cases = {
        {1252, "?uk", QStringLiteral("\u0416uk")},
        {1252, "a?b", QStringLiteral("a\U0001F600b")}, // outside the basic plane: one "?"
        {1251, "?\xE0", QStringLiteral("\u00e9\u0430")},
        {852, "?\x88", QStringLiteral("\u20ac\u0142")},
        {437, "?", QStringLiteral("\u20ac")},
        {866, "x?", QStringLiteral("x\U0001F600")},
        {932, "\x82\xA0 ?", QStringLiteral("\u3042 \u00e9")},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(TextToCodePage(c.text, c.codePage), c.stored);
    }
    // A byte the page leaves undefined, a lead byte without its second byte.
    EXPECT_EQ(TextFromCodePage("\xAA", 1253), QStringLiteral("\ufffd"));
    EXPECT_EQ(TextFromCodePage("\x81", 936), QStringLiteral("\ufffd"));
    EXPECT_TRUE(IsConvertedCodePage(850));
    // 1252 and 4711 report no converter of their own, yet they still convert, as the 1252 and 4711
    // rows above show.
    EXPECT_FALSE(IsConvertedCodePage(1252));
    EXPECT_FALSE(IsConvertedCodePage(4711));
}

// Limits count the bytes of the stored form, whole characters.
TEST(CodePagesTest, TextIsCutToBytesOfItsPage) {
    struct TCutCase {
        int codePage;
        QString text;
        qsizetype maxBytes;
        QByteArray stored;
    };
    const QString cyrillic = QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442");
    const std::vector<TCutCase> cases = {
        {1251, cyrillic, 6, "\xCF\xF0\xE8\xE2\xE5\xF2"},
        {1251, cyrillic, 4, "\xCF\xF0\xE8\xE2"},
        {1251, cyrillic, -1, "\xCF\xF0\xE8\xE2\xE5\xF2"},
        {1252, QStringLiteral("\u00e9t\u00e9"), 2, "\xE9t"},
        {1252, QStringLiteral("\U0001F600ab"), 2, "?a"},
        {932, QStringLiteral("\u3042\u3044"), 3, "\x82\xA0"}, // never half a character
        {932, QStringLiteral("a\u3042"), 2, "a"},
        {932, QStringLiteral("\u3042\u3044"), 4, "\x82\xA0\x82\xA2"},
        {1252, QStringLiteral("abc"), 3, "abc"},
        {1252, QStringLiteral("\U0001F600a"), 3, "?a"},
    };
    for (const TCutCase& c : cases) {
        SCOPED_TRACE(c.codePage);
        SCOPED_TRACE(c.maxBytes);
        EXPECT_EQ(TextToCodePage(c.text, c.codePage, c.maxBytes), c.stored);
        if (c.maxBytes >= 0) {
            // The same bytes into a field's room.
            QByteArray room(c.maxBytes, '\x7F');
            // This overload writes into the caller's buffer and returns the number of bytes
            // written.
            const qsizetype written = TextToCodePage(c.text, c.codePage, c.maxBytes, room.data());
            EXPECT_EQ(room.left(written), c.stored);
            EXPECT_EQ(room.mid(written), QByteArray(c.maxBytes - written, '\x7F'));
        }
    }
    EXPECT_EQ(StorableText(cyrillic, 1251, 3), QStringLiteral("\u041f\u0440\u0438"));
    // Page 1252 has no Cyrillic, so the three characters kept by the limit each become "?".
    EXPECT_EQ(StorableText(cyrillic, 1252, 3), QStringLiteral("???"));
    EXPECT_EQ(StorableText(QStringLiteral("\u0142\u00f3d\u017a"), 852, -1),
              QStringLiteral("\u0142\u00f3d\u017a"));
    EXPECT_EQ(StorableText(QStringLiteral("\u0142\u00f3d\u017a"), 1252, -1), QStringLiteral("?\u00f3d?"));
}

TEST(CodePagesTest, TwoByteCharactersConvertBothWays) {
    const QString text = QString::fromUtf8("\u3042 \u00e9");
    // Page 932 has no "é", so it is stored as "?" and decodes back as "?", not "é".
    const QByteArray sjis = TCodePageConverter::Of(932)->FromUnicode(text);
    EXPECT_EQ(sjis, QByteArray("\x82\xA0 ?"));
    EXPECT_EQ(TCodePageConverter::Of(932)->ToUnicode(sjis), QString::fromUtf8("\u3042 ?"));
    EXPECT_EQ(TCodePageConverter::Of(4711), nullptr);
}

TEST(CodePagesTest, EveryCharacterOfThePageRoundTrips) {
    for (const int page : {437, 850, 852, 866, 1250, 1251, 1252, 1253, 1257, 10000}) {
        // Each byte from 0x20 to 0xFF must decode to exactly one UTF-16 unit. Every byte that does
        // not decode to U+FFFD must encode back to the same byte.
        for (int byte = 0x20; byte <= 0xFF; ++byte) {
            const QByteArray stored(1, static_cast<char>(byte));
            const QString text = TextFromCodePage(stored, page);
            ASSERT_EQ(text.size(), 1) << page << " " << byte;
            if (text != QStringLiteral("\ufffd")) {
                EXPECT_EQ(TextToCodePage(text, page), stored) << page << " " << byte;
            }
        }
    }
}

// UTF-8 is a page like the others: every character is stored whole, limits count
// its bytes and never split a character.
TEST(CodePagesTest, Utf8KeepsEveryLetterAndCutsWholeCharacters) {
    const QString text = QStringLiteral("Zo\u00eb \u0418\u0432\u0430\u043d \u5c71\u7530 \U0001F600");
    EXPECT_TRUE(IsConvertedCodePage(Utf8CodePage));
    EXPECT_EQ(TextToCodePage(text, Utf8CodePage), text.toUtf8());
    EXPECT_EQ(TextFromCodePage(text.toUtf8(), Utf8CodePage), text);
    // A lead byte with nothing after it decodes as U+FFFD.
    EXPECT_EQ(TextFromCodePage("a\xC3", Utf8CodePage), QStringLiteral("a\ufffd"));
    // "Zo" and the two bytes of "ë" fit in 4, not in 3.
    EXPECT_EQ(TextToCodePage(text, Utf8CodePage, 4), QByteArray("Zo\xC3\xAB"));
    EXPECT_EQ(TextToCodePage(text, Utf8CodePage, 3), QByteArray("Zo"));
    // The emoji needs four UTF-8 bytes, so with a limit of 3 nothing is written.
    EXPECT_EQ(TextToCodePage(QStringLiteral("\U0001F600"), Utf8CodePage, 3), QByteArray());
    QByteArray room(5, '\x7F');
    // Each of the two characters takes 3 bytes, so only the first fits in 5 and the call returns
    // 3.
    EXPECT_EQ(TextToCodePage(QStringLiteral("\u5c71\u7530"), Utf8CodePage, 5, room.data()), 3);
    EXPECT_EQ(room.left(3), QStringLiteral("\u5c71").toUtf8());
    EXPECT_EQ(StorableText(text, Utf8CodePage, -1), text);
    // A surrogate without its other half has no bytes: "?".
    const QString lone = QString(QChar(0xD800)) + u'x';
    EXPECT_EQ(TextToCodePage(lone, Utf8CodePage), QByteArray("?x"));
}

TEST(CodePagesTest, UnstorableCharactersAreNamedOncePerPage) {
    struct TCase {
        int codePage;
        QString text;
        QStringList characters;
    };
    const QString mixed = QStringLiteral("Zo\u00eb & \u0418\u0432\u0430\u043d \u0418?");
    const std::vector<TCase> cases = {
        {1252, mixed, {QStringLiteral("\u0418"), QStringLiteral("\u0432"), QStringLiteral("\u0430"),
                       QStringLiteral("\u043d")}},
        {1251, mixed, {QStringLiteral("\u00eb")}},
        {Utf8CodePage, mixed, {}},
        {Utf8CodePage, QString(QChar(0xDC00)), {QString(QChar(0xDC00))}},
        {866, QStringLiteral("\u20ac\U0001F600\u20ac"), {QStringLiteral("\u20ac"), QStringLiteral("\U0001F600")}},
        {932, QStringLiteral("\u3042\u00e9"), {QStringLiteral("\u00e9")}},
        {4711, QStringLiteral("\u00e9\u0142"), {QStringLiteral("\u0142")}},
        {1252, QStringLiteral("plain?"), {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(UnstorableCharacters(c.text, c.codePage), c.characters);
    }
}

TEST(CodePagesTest, Utf8IsRecognisedByItsBytes) {
    struct TCase {
        QByteArray bytes;
        bool utf8;
    };
    // The result is true only for valid UTF-8 with at least one non-ASCII byte, so plain ASCII and
    // empty input give false.
    const std::vector<TCase> cases = {
        {QStringLiteral("Hauptstra\u00dfe, M\u00fcnchen").toUtf8(), true},
        {QStringLiteral("\u0418\u0432\u0430\u043d \u5c71\u7530 \U0001F600").toUtf8(), true},
        {"plain ASCII", false},                    // nothing says UTF-8
        {"", false},
        {"Hauptstra\xDF" "e", false},              // Windows-1252
        {"M\xFCnchen", false},
        {"\xC3", false},                           // cut short
        {"\xC0\xAF", false},                       // overlong
        {"\xED\xA0\x80", false},                   // a surrogate
        {"\xF4\x90\x80\x80", false},               // above U+10FFFF
        {"\xC3\xA9\x80", false},                   // a stray continuation byte
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(IsUtf8WithNonAscii(c.bytes), c.utf8);
    }
}
