/*
 * Tests that damaged or extreme metafiles either play or fail with EInvalidGraphic. The subjects
 * are rich Windows and enhanced metafiles built here plus two fixture files. Every truncation of
 * them must fail, and random byte changes must leave some rounds playing and some failing. A table
 * of single-record metafiles damages one field each, checking that the header kind is still
 * recognised and that rendering throws. The extremes tests feed huge coordinates, pens, fonts and
 * transforms, and require the picture to play.
 */
#include "platform/metafile/Metafile.h"
#include "tests/platform/metafile/MetafileBuilder.h"
#include "tests/platform/metafile/RenderSupport.h"
#include "tests/support/DamageRounds.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// A Windows metafile with a record of each group.
QByteArray RichWmf() {
    TWmfBuilder wmf(QRect(0, 0, 1000, 1000), 1440, 3);
    wmf.Record(0x020B, {0, 0}).Record(0x020C, {1000, 1000});
    wmf.Record(0x02FA, {0, 10, 0, 0xFF, 0}).Record(0x012D, {0});
    wmf.Record(0x02FC, {0, 0xFF00, 0, 0}).Record(0x012D, {1});
    wmf.Record(0x041B, {500, 500, 100, 100});
    wmf.Record(0x0538, {2, 3, 3, 0, 0, 100, 0, 0, 100, 500, 500, 900, 500, 500, 900});
    wmf.Record(0x0325, {3, 10, 10, 990, 10, 990, 990});
    QByteArray font =
        Words({-100, 0, 0, 0, 400}) + QByteArray(8, '\0') + QByteArray("Arial").leftJustified(32, '\0');
    wmf.RawRecord(0x02FB, font).Record(0x012D, {2});
    // The three-character string is followed by one zero byte, so the values after it start on a
    // word boundary.
    wmf.RawRecord(0x0A32, Words({600, 100, 3, 0}) + "abc" + QByteArray(1, '\0') + Words({60, 60, 60}));
    wmf.RawRecord(0x0F43, Words({0x0020, 0x00CC, 0, 2, 2, 0, 0, 200, 200, 700, 700}) +
                              Dib24(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x000000}));
    wmf.Record(0x081A, {0, 500, 500, 1000, 1000, 1000, 0, 0});
    wmf.Record(0x01F0, {1});
    return wmf.Bytes();
}

QByteArray RichEmf() {
    TEmfBuilder emf(QRect(0, 0, 2540, 2540), 4);
    emf.Record(17, {8}).Record(9, {1000, 1000}).Record(11, {96, 96});
    emf.Record(38, {1, 0, 10, 0, 0xFF}).Record(37, {1});
    emf.Record(39, {2, 0, 0xFF00, 0}).Record(37, {2});
    emf.Record(43, {100, 100, 500, 500});
    emf.RawRecord(91, Longs({0, 0, 0, 0, 2, 6, 3, 3}) +
                          Words({0, 0, 100, 0, 0, 100, 500, 500, 900, 500, 500, 900}));
    emf.RawRecord(87, Longs({0, 0, 0, 0, 3}) + Words({10, 10, 990, 10, 990, 990}));
    emf.RawRecord(82, Longs({3, -100, 0, 0, 0, 400}) + QByteArray(8, '\0') +
                          QByteArray("A\0r\0i\0a\0l\0", 10).leftJustified(64, '\0'));
    emf.Record(37, {3});
    // Seventeen values after the 8-byte header put the string at 76; its three characters plus a
    // zero unit fill eight bytes, and the last value, 84, points at the three spacing values right
    // after them.
    emf.RawRecord(84, Longs({0, 0, 0, 0, 1, 0, 0, 100, 600, 3, 76, 0, 0, 0, 0, 0, 84}) +
                          QByteArray("a\0b\0c\0\0\0", 8) + Longs({60, 60, 60}));
    const QByteArray rows = Dib24Rows(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x000000});
    emf.RawRecord(
        81, Longs({0, 0, 0, 0, 700, 700, 0, 0, 2, 2, 80, 40, 120, rows.size(), 0, 0x00CC0020, 200, 200}) +
                Dib24Header(2, 2) + rows);
    emf.Record(59, {}).Record(42, {600, 100, 900, 400}).Record(60, {}).Record(63, {0, 0, 0, 0});
    emf.Record(47, {0, 0, 1000, 1000, 1000, 500, 500, 0});
    emf.Record(40, {2});
    return emf.Bytes();
}

// Ours, and those another program made.
std::vector<QByteArray> DamageSubjects() {
    return {RichWmf(), RichEmf(), Fixture(QStringLiteral("shapes.wmf")),
            Fixture(QStringLiteral("shapes.emf"))};
}

TEST(MetafileDamageTest, RichMetafilesPlay) {
    EXPECT_TRUE(PlaysOrFailsCleanly(RichWmf()));
    EXPECT_TRUE(PlaysOrFailsCleanly(RichEmf()));
}

TEST(MetafileDamageTest, WindowsMetafileSizeMayCountThePlaceableHeader) {
    QByteArray bytes = RichWmf();
    // Total length in 16-bit words, including the 22-byte placeable part.
    const uint32_t words = uint32_t(bytes.size() / 2);
    for (int i = 0; i < 4; ++i)
        bytes[22 + 6 + i] = char((words >> (8 * i)) & 0xFF);
    EXPECT_TRUE(PlaysOrFailsCleanly(bytes));
}

// A record whose bytes are replaced; offset counts from the record's start.
struct TDamage {
    const char* Name;
    // Whether the bytes still carry an enhanced header, checked against
    // TMetafile::HasEnhancedHeader.
    bool Enhanced;
    // Builds the damaged bytes when the case runs.
    std::function<QByteArray()> Make;
};

QByteArray WmfWith(uint16_t function, const QByteArray& params, uint16_t objects = 2) {
    return TWmfBuilder(QRect(0, 0, 100, 100), 1440, objects).RawRecord(function, params).Bytes();
}

QByteArray EmfWith(uint32_t type, const QByteArray& params, uint16_t handles = 2) {
    return TEmfBuilder(QRect(0, 0, 2540, 2540), handles).RawRecord(type, params).Bytes();
}

QByteArray WithLongAt(QByteArray bytes, qsizetype offset, uint32_t value) {
    // Overwrites four bytes in little-endian order and returns the changed copy taken by value.
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(MetafileDamageTest, DamagedRecordsEndThePictureWithAnError) {
    // 22 bytes of placeable header plus 18 of standard header.
    constexpr qsizetype WmfFirstRecord = 40;
    const std::vector<TDamage> damages = {
        {"wmf record size too small", false,
         [] {
             // 2 words is less than the 3 that the record's own size and function take.
             return WithLongAt(WmfWith(0x041B, Words({1, 2, 3, 4})), WmfFirstRecord, 2);
         }},
        {"wmf record size too large", false,
         [] {
             return WithLongAt(WmfWith(0x041B, Words({1, 2, 3, 4})), WmfFirstRecord, 500);
         }},
        {"wmf rectangle missing parameters", false,
         [] {
             return WmfWith(0x041B, Words({1, 2}));
         }},
        {"wmf polygon count beyond record", false,
         [] {
             return WmfWith(0x0324, Words({50, 1, 2, 3, 4}));
         }},
        {"wmf polypolygon counts beyond record", false,
         [] {
             // Two polygons of 2 and 900 points, with only four values after the counts.
             return WmfWith(0x0538, Words({2, 2, 900, 1, 1, 2, 2}));
         }},
        {"wmf select index out of range", false, [] { return WmfWith(0x012D, Words({7})); }},
        {"wmf delete index out of range", false, [] { return WmfWith(0x01F0, Words({2})); }},
        {"wmf more objects than the table", false,
         [] {
             // Room for one object, yet two are created.
             return TWmfBuilder(QRect(0, 0, 100, 100), 1440, 1)
                 .Record(0x02FC, {0, 0, 0, 0})
                 .Record(0x02FC, {0, 0, 0, 0})
                 .Bytes();
         }},
        {"wmf text longer than record", false,
         [] {
             // The length 400 asks for far more text than the two characters present.
             return WmfWith(0x0521, Words({400}) + "ab" + Words({0, 0}));
         }},
        {"wmf dib rows missing", false,
         [] {
             // The header promises 50 rows of 8 bytes, but only two follow.
             return WmfWith(0x0F43, Words({0x20, 0xCC, 0, 2, 2, 0, 0, 10, 10, 0, 0}) + Dib24Header(2, 50) +
                                        Dib24Rows(2, 2, {0, 0, 0, 0}));
         }},
        {"wmf dib impossible width", false,
         [] {
             QByteArray dib = Dib24(2, 2, {0, 0, 0, 0});
             // Offset 4 of the info header is the width, set to -5.
             return WmfWith(0x0F43, Words({0x20, 0xCC, 0, 2, 2, 0, 0, 10, 10, 0, 0}) +
                                        WithLongAt(dib, 4, uint32_t(-5)));
         }},
        {"wmf cut inside its last record", false, [] { return RichWmf().chopped(8); }},
        {"wmf without its end record", false, [] { return RichWmf().chopped(6); }},
        {"emf record size not a multiple of four", true,
         [] {
             // Offset 92 is the size of the first record, right after the 88-byte header; 22 is
             // not a multiple of four.
             return WithLongAt(EmfWith(43, Longs({1, 2, 3, 4})), 92, 22);
         }},
        {"emf record size too large", true,
         [] {
             return WithLongAt(EmfWith(43, Longs({1, 2, 3, 4})), 92, 4000);
         }},
        {"emf record size below its header", true,
         [] {
             return WithLongAt(EmfWith(43, Longs({1, 2, 3, 4})), 92, 4);
         }},
        {"emf rectangle missing parameters", true,
         [] {
             return EmfWith(43, Longs({1, 2}));
         }},
        {"emf polyline count beyond record", true,
         [] {
             // A point count of 0x10000000, far beyond the one point present.
             return EmfWith(4, Longs({0, 0, 0, 0, 0x10000000, 1, 1}));
         }},
        {"emf polypolygon counts beyond total", true,
         [] {
             // Two polygons whose counts, 1 and 5, sum to 6 where the total says 2.
             return EmfWith(8, Longs({0, 0, 0, 0, 2, 2, 1, 5, 1, 1, 2, 2}));
         }},
        {"emf create into object zero", true,
         [] {
             return EmfWith(39, Longs({0, 0, 0, 0}));
         }},
        {"emf create beyond the table", true,
         [] {
             return EmfWith(39, Longs({2, 0, 0, 0}));
         }},
        {"emf select beyond the table", true, [] { return EmfWith(37, Longs({9})); }},
        {"emf text offset outside the record", true,
         [] {
             return EmfWith(84, Longs({0, 0, 0, 0, 1, 0, 0, 0, 0, 4, 9000, 0, 0, 0, 0, 0, 0}));
         }},
        {"emf dib header outside the record", true,
         [] {
             // The record ends after its 72 bytes of values, at 80, so the 40-byte info header
             // said to start there lies outside it.
             return EmfWith(81, Longs({0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 80, 40, 120, 16, 0, 0xCC0020, 9, 9}));
         }},
        {"emf dib rows shorter than the size", true,
         [] {
             // The size field says 4 bytes, fewer than the 16 that two padded rows of a 2 by 2
             // picture need.
             return EmfWith(81, Longs({0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 80, 40, 120, 4, 0, 0xCC0020, 9, 9}) +
                                    Dib24Header(2, 2) + Dib24Rows(2, 2, {0, 0, 0, 0}));
         }},
        {"emf clip region count beyond record", true,
         [] {
             // The region says it has 70 rectangles but holds one.
             return EmfWith(75, Longs({48, 5, 32, 1, 70, 16, 0, 0, 1, 1, 0, 0, 1, 1}));
         }},
        {"emf shorter than its header says", true, [] { return RichEmf().chopped(20); }},
        {"emf without its end record", true,
         [] {
             const QByteArray bytes = RichEmf().chopped(20);
             // Offset 48 is the header's total size, set to the shortened length so that only the
             // end record is missing.
             return WithLongAt(bytes, 48, uint32_t(bytes.size()));
         }},
    };
    for (const TDamage& damage : damages) {
        SCOPED_TRACE(damage.Name);
        const QByteArray bytes = damage.Make();
        // The damage must not stop the header from being recognised as the right kind.
        EXPECT_EQ(TMetafile::HasEnhancedHeader(bytes), damage.Enhanced);
        EXPECT_THROW(Render(bytes), EInvalidGraphic);
    }
}

TEST(MetafileDamageTest, EveryTruncationFailsCleanly) {
    for (const QByteArray& valid : DamageSubjects()) {
        // PlaysOrFailsCleanly returns whether the bytes played, so every cut-short length must
        // fail.
        for (const qsizetype length : TruncationLengths(valid.size())) {
            SCOPED_TRACE(length);
            EXPECT_FALSE(PlaysOrFailsCleanly(valid.left(length)));
        }
    }
}

TEST(MetafileDamageTest, RandomByteChangesPlayOrFailCleanly) {
    const int rounds = RandomDamageRounds(400);
    std::mt19937 random(DamageSeed());
    for (const QByteArray& valid : DamageSubjects()) {
        int played = 0;
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(round);
            played += PlaysOrFailsCleanly(WithRandomByteChanges(valid, random)) ? 1 : 0;
        }
        EXPECT_GT(played, 0);
        // Both outcomes must occur: some changes are harmless and some are caught.
        EXPECT_LT(played, rounds);
    }
}

} // namespace

namespace metafile_extremes_test {

// Shapes millions of pixels across, with dashed and very wide pens and huge
// fonts: drawn (clipped to the picture) without exhausting time or memory.
TEST(MetafileDamageTest, AbsurdSizesAreDrawnClipped) {
    // A one-unit picture, so almost everything drawn falls outside it and must be clipped.
    TWmfBuilder wmf(QRect(0, 0, 1, 1), 1440, 3);
    wmf.Record(0x020B, {0, 0}).Record(0x020C, {1, 1});
    wmf.Record(0x02FA, {1, 0, 0, 0xFF, 0}).Record(0x012D, {0}); // dashed
    wmf.Record(0x0418, {32000, 32000, -32000, -32000});
    wmf.Record(0x081A, {-32000, 0, 32000, 1, 32000, 32000, -32000, -32000});
    wmf.Record(0x0325, {3, -32000, -32000, 32000, 32000, -32000, 32000});
    wmf.Record(0x0324, {0}).Record(0x0325, {0}).Record(0x0538, {2, 0, 0}); // no points
    wmf.Record(0x02FA, {0, 32000, 0, 0xFF, 0}).Record(0x012D, {1});        // wide
    wmf.Record(0x0418, {32000, 32000, -32000, -32000});
    wmf.Record(0x061C, {32000, 32000, 32000, 32000, -32000, -32000});
    QByteArray font =
        Words({-32000, 0, 0, 0, 400}) + QByteArray(8, '\0') + QByteArray("Arial").leftJustified(32, '\0');
    wmf.RawRecord(0x02FB, font).Record(0x012D, {2});
    wmf.RawRecord(0x0521, Words({2}) + "Wg" + Words({0, 0}));
    // Unlike in the damage tests, these values are valid and must play.
    EXPECT_TRUE(PlaysOrFailsCleanly(wmf.Bytes()));
}

TEST(MetafileDamageTest, AbsurdEnhancedValuesAreDrawnClipped) {
    constexpr int64_t Min = -2147483648LL, Max = 2147483647LL;
    const QByteArray rows = Dib24Rows(2, 2, {0, 0, 0, 0});
    TEmfBuilder emf(QRect(0, 0, 2540, 2540), 2);
    // Destination, source and size fields take the 32-bit extremes while the bitmap itself stays
    // valid.
    emf.RawRecord(
        81, Longs({0, 0, 0, 0, 0, 0, Max, Min, Max, Max, 80, 40, 120, rows.size(), 0, 0x00CC0020, Min, Max}) +
                Dib24Header(2, 2) + rows);
    emf.Record(75, {48, 5, 32, 1, 1, 16, Min, Min, Max, Max, Min, Min, Max, Max});
    emf.Record(35, {0x7F7FFFFF, 0, 0, 0x7F7FFFFF, 0, 0}); // the largest floats
    emf.RawRecord(85, Longs({0, 0, 0, 0, 4}) + Words({0, 0, 32767, -32768, -32768, 32767, 100, 100}));
    emf.Record(42, {Min, Min, Max, Max});
    EXPECT_TRUE(PlaysOrFailsCleanly(emf.Bytes()));
}

} // namespace metafile_extremes_test
