/*
 * Checks the conversions between Windows-1252 bytes and Qt strings, both whole strings and single
 * bytes, along with the list of characters that have no byte and the ordering given by
 * AnsiCompareStr. The string cases put the character or byte under test at every place of strings
 * up to 40 long, so each split of a string into blocks is covered. The pointer form of FromAnsi is
 * checked against a sentinel character so that any write past the string's end shows up.
 */
#include "platform/ansi/AnsiStrings.h"

#include <gtest/gtest.h>
#include <vector>

// Each of the 256 byte values, 0 included, must give exactly one character and come back as the
// same byte, so neither direction may drop, merge or expand any byte.
TEST(AnsiStringsTest, EveryByteSurvivesTheRoundTrip) {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    const QString text = FromAnsi(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToAnsi(text), bytes);
}

// Each case is checked three ways: from the character to the byte, from a one-byte array to a
// string, and through the single-byte FromAnsi overload that the later block tests use to build
// their expected text.
TEST(AnsiStringsTest, TypographicCharactersMapToTheirBytes) {
    struct Case {
        char16_t character;
        unsigned char byte;
    };
    const std::vector<Case> cases = {
        {u'\u20AC', 0x80}, {u'\u2018', 0x91}, {u'\u2019', 0x92}, {u'\u201C', 0x93},
        {u'\u201D', 0x94}, {u'\u2013', 0x96}, {u'\u00E9', 0xE9}, {u'A', 0x41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        const QByteArray byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(ToAnsi(QString(QChar(c.character))), byte);
        EXPECT_EQ(FromAnsi(byte), QString(QChar(c.character)));
        EXPECT_EQ(FromAnsi(byte[0]), QChar(c.character));
    }
}

// Strings are converted in blocks: a typographic byte must come out right
// wherever it falls in a string of any length, and nothing beyond the string's
// end is written.
TEST(AnsiStringsTest, TypographicBytesConvertAtEveryPlaceOfAString) {
    // A place of -1 puts no typographic byte in the string, so each length is also checked as
    // plain letters; length 0 checks the empty string.
    for (int length = 0; length <= 40; ++length) {
        for (int place = -1; place < length; ++place) {
            SCOPED_TRACE(testing::Message() << "length " << length << ", byte at " << place);
            QByteArray bytes(length, 'a');
            for (int i = 0; i < length; ++i)
                bytes[i] = static_cast<char>('A' + i % 26);
            QString expected = QString::fromLatin1(bytes);
            if (place >= 0) {
                // Places 0 to 31 give bytes 0x80 to 0x9F, and place 32 starts again at 0x80, so
                // every byte of that range is tried at some position.
                bytes[place] = static_cast<char>(0x80 + place % 32);
                expected[place] = FromAnsi(bytes[place]);
            }
            EXPECT_EQ(FromAnsi(bytes), expected);
            // The string has one more '#' than the byte count, so a conversion that writes past
            // length characters changes the trailing '#' and fails the comparison.
            QString out(length + 1, u'#');
            FromAnsi(bytes.constData(), length, out.data());
            EXPECT_EQ(out, expected + u'#');
            // Whole blocks: the bytes past the string, typographic ones here, leave
            // its characters alone.
            const qsizetype room = (length + AnsiBlockSize - 1) / AnsiBlockSize * AnsiBlockSize;
            const QByteArray padded = bytes + QByteArray(room - length, '\x85');
            QString blocks(room, u'#');
            FromAnsiBlocks(padded.constData(), length, blocks.data());
            EXPECT_EQ(blocks.left(length), expected);
        }
    }
}

// The character replaces one letter at each place, so a character outside the basic plane makes
// the text one UTF-16 unit longer while the expected bytes keep the same length.
TEST(AnsiStringsTest, CharactersConvertToBytesAtEveryPlaceOfAString) {
    struct Case {
        QString character;
        char byte;
    };
    // A Windows-1252 character, a Latin-1 one, one without a byte and one outside
    // the basic plane (two UTF-16 units, one "?").
    const std::vector<Case> cases = {{QStringLiteral("\u20AC"), '\x80'},
                                     {QStringLiteral("\u00E9"), '\xE9'},
                                     {QStringLiteral("\u4E2D"), '?'},
                                     {QString::fromUtf8("\xF0\x9F\x98\x80"), '?'}};
    for (const Case& c : cases) {
        for (int length = 0; length <= 40; ++length) {
            for (int place = -1; place < length; ++place) {
                SCOPED_TRACE(testing::Message() << c.character.size() << " units, length " << length
                                                << ", character at " << place);
                QByteArray expected(length, 'a');
                for (int i = 0; i < length; ++i)
                    expected[i] = static_cast<char>('A' + i % 26);
                QString text = QString::fromLatin1(expected);
                if (place >= 0) {
                    expected[place] = c.byte;
                    text.replace(place, 1, c.character);
                }
                EXPECT_EQ(ToAnsi(text), expected);
            }
        }
    }
}

TEST(AnsiStringsTest, NoBytesGiveANullString) {
    // Only the null pointer with a zero count is required to give a null string; an empty
    // QByteArray is only required to give an empty one.
    EXPECT_TRUE(FromAnsi(nullptr, 0).isNull());
    EXPECT_TRUE(FromAnsi(QByteArray()).isEmpty());
}

TEST(AnsiStringsTest, ACharacterWithoutAByteBecomesOneQuestionMark) {
    struct Case {
        QString text;
        QByteArray expected;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("a\u0100b"), QByteArray("a?b")},
        {QStringLiteral("\u4E2D"), QByteArray("?")},
        // Outside the basic plane: two UTF-16 units, one character, one "?".
        {QString::fromUtf8("x\xF0\x9F\x98\x80y"), QByteArray("x?y")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(ToAnsi(c.text), c.expected);
    }
}

// A character is named only the first time it appears; a '?' already in the text has a byte and is
// not named; "Ł" and "ł" are distinct entries; a surrogate pair is named as one two-unit string.
TEST(AnsiStringsTest, TheCharactersWithoutAByteAreNamedOnceEachInOrder) {
    struct Case {
        QString Text;
        QStringList Characters;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Grüße, café ‘quoted’ €"), {}},
        {QString::fromUtf8("Łukasz party ★"), {QString::fromUtf8("Ł"), QString::fromUtf8("★")}},
        {QString::fromUtf8("ŁŁ ł Ł"), {QString::fromUtf8("Ł"), QString::fromUtf8("ł")}},
        {QString::fromUtf8("x\xF0\x9F\x98\x80y?"), {QString::fromUtf8("\xF0\x9F\x98\x80")}},
        {QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnencodableCharacters(c.Text), c.Characters) << c.Text.toStdString();
}

TEST(AnsiStringsTest, AnsiCompareStrIsCaseSensitiveAndLocaleAware) {
    const std::vector<QString> ascending = {QStringLiteral("a"),     QStringLiteral("A"),
                                            QStringLiteral("apple"), QStringLiteral("b"),
                                            QStringLiteral("B"),     QStringLiteral("Banana")};
    for (size_t i = 0; i < ascending.size(); ++i) {
        for (size_t j = 0; j < ascending.size(); ++j) {
            SCOPED_TRACE((ascending[i] + u'|' + ascending[j]).toStdString());
            // The expected sign comes from the list positions: for i = 0 ("a") and j = 1 ("A") it
            // is -1. The EXPECT_EQ means the comparison must return exactly -1, 0 or 1, not just
            // any value with the right sign.
            const int expected = i < j ? -1 : i > j ? 1 : 0;
            EXPECT_EQ(AnsiCompareStr(ascending[i], ascending[j]), expected);
        }
    }
}

TEST(AnsiStringsTest, OnlyIdenticalStringsCompareEqual) {
    struct Case {
        QString s1;
        QString s2;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Card"), QStringLiteral("card")},
        {QStringLiteral("e\u0301"), QStringLiteral("\u00E9")}, // the same letter, composed two ways
        {QStringLiteral("co-op"), QStringLiteral("coop")},
        {QStringLiteral("a"), QStringLiteral("a ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.s1 + u'|' + c.s2).toStdString());
        // Strings that differ only in case, in composition, by a hyphen or by a trailing space
        // must not compare equal, and swapping the arguments must negate the result.
        EXPECT_NE(AnsiCompareStr(c.s1, c.s2), 0);
        EXPECT_EQ(AnsiCompareStr(c.s1, c.s2), -AnsiCompareStr(c.s2, c.s1));
    }
    EXPECT_EQ(AnsiCompareStr(QStringLiteral("Card"), QStringLiteral("Card")), 0);
    EXPECT_EQ(AnsiCompareStr(QString(), QString()), 0);
}
