/*
 * Checks how Paradox structures are judged. CheckStructure must refuse field types, sizes,
 * indexes, levels and record sizes with the engine error codes given, and ParadoxHeaderFor must
 * choose the table level and block size from the fields and any requested block size.
 * ParadoxStructureOf must read a header back as a structure. Refusals and choices are table-driven
 * through RefusedStructures and Choices, with each case's Name used as its test name.
 */
#include "platform/db/paradox/ParadoxStructure.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "tests/platform/db/paradox/ParadoxTestSupport.h"

#include <gtest/gtest.h>

// Which structures a Paradox table holds, at which level and block size.

namespace {

using T = TFieldType;

struct TRefusedStructure {
    const char* Name;
    TTableStructure Structure;
    TDBErrorCode Code;
};

class RefusedStructures : public testing::TestWithParam<TRefusedStructure> {};

// Acceptance fails the test; an exception of any other type leaves the test through gtest, which
// also fails it.
TEST_P(RefusedStructures, RaiseTheEngineError) {
    const TRefusedStructure& c = GetParam();
    try {
        Paradox().CheckStructure(c.Structure);
        FAIL() << "accepted";
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(int(error.ErrorCode()), int(c.Code)) << error.Message().toStdString();
    }
}

// The first field is a valid string, so only field B decides whether the structure is refused.
TTableStructure TwoFields(T type, int size) {
    return Structure({Def("A", T::ftString, 10), Def("B", type, size)});
}

TTableStructure WithIndex(TIndexOptions options, QStringList fields) {
    TTableStructure structure =
        Structure({Def("A", T::ftString, 10), Def("B", T::ftInteger), Def("M", T::ftMemo, 5)});
    structure.Indexes.push_back({QStringLiteral("I"), fields, options});
    return structure;
}

// The boundaries: strings and bytes hold 1 to 255, a memo needs a nonzero leader, a blob leader
// stops at 240 and BCD at 32 decimals. Only a primary key starting at the first field, ascending
// and without a memo is taken. Level 3 is an unknown table type while level 6 is unsupported, and
// a table needs at least one field.
INSTANTIATE_TEST_SUITE_P(
    Paradox, RefusedStructures,
    testing::Values(
        TRefusedStructure{"StringTooLong", TwoFields(T::ftString, 256), TDBErrorCode::InvalidFieldType},
        TRefusedStructure{"StringEmpty", TwoFields(T::ftString, 0), TDBErrorCode::InvalidFieldType},
        TRefusedStructure{"BytesTooLong", TwoFields(T::ftBytes, 256), TDBErrorCode::InvalidFieldType},
        TRefusedStructure{"MemoWithoutLeader", TwoFields(T::ftMemo, 0), TDBErrorCode::InvalidFieldType},
        TRefusedStructure{"BlobLeaderTooLong", TwoFields(T::ftBlob, 241), TDBErrorCode::InvalidFieldType},
        TRefusedStructure{"BCDTooManyDecimals", TwoFields(T::ftBCD, 33), TDBErrorCode::InvalidFieldType},
        TRefusedStructure{"Word", TwoFields(T::ftWord, 0), TDBErrorCode::InvalidFieldType},
        TRefusedStructure{"VarBytes", TwoFields(T::ftVarBytes, 10), TDBErrorCode::InvalidFieldType},
        TRefusedStructure{"SecondaryIndex", WithIndex(TIndexOption::ixUnique, {QStringLiteral("A")}),
                          TDBErrorCode::NotSupported},
        TRefusedStructure{"KeyNotOnTheFirstFields", WithIndex(TIndexOption::ixPrimary, {QStringLiteral("B")}),
                          TDBErrorCode::NotSupported},
        TRefusedStructure{"KeyOnAMemo",
                          WithIndex(TIndexOption::ixPrimary,
                                    {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("M")}),
                          TDBErrorCode::NotSupported},
        TRefusedStructure{
            "DescendingKey",
            WithIndex(TIndexOption::ixPrimary | TIndexOption::ixDescending, {QStringLiteral("A")}),
            TDBErrorCode::NotSupported},
        TRefusedStructure{"Level3", Structure({Def("A", T::ftString, 10)}, 3),
                          TDBErrorCode::UnknownTableType},
        TRefusedStructure{"Level6", Structure({Def("A", T::ftString, 10)}, 6), TDBErrorCode::NotSupported},
        TRefusedStructure{"NoFields", Structure({}), TDBErrorCode::InvalidFieldType}),
    [](const testing::TestParamInfo<TRefusedStructure>& info) { return std::string(info.param.Name); });

// n string fields of 255 bytes each, so Wide(9) is 2295 bytes of data and Wide(17) is 4335; level
// 0 leaves the level to be chosen.
TTableStructure Wide(int fields, int level = 0) {
    TTableStructure structure = Structure({}, level);
    for (int i = 0; i < fields; ++i)
        structure.Fields.push_back(Def(QStringLiteral("F%1").arg(i), T::ftString, 255));
    return structure;
}

// At level 5, 16 such fields (4080 bytes) pass and 17 (4335) do not; 256 fields fail even with the
// level left open.
TEST(ParadoxStructure, RecordsTooLargeForTheLevelAreRefused) {
    EXPECT_THROW(Paradox().CheckStructure(Wide(17, 5)), EDBEngineError);
    EXPECT_NO_THROW(Paradox().CheckStructure(Wide(16, 5)));
    EXPECT_THROW(Paradox().CheckStructure(Wide(256)), EDBEngineError);
}

// The message names the type, the field and the forced level.
TEST(ParadoxStructure, ForcedLevel4RefusesLaterTypesNamingTheLevel) {
    try {
        Paradox().CheckStructure(Structure({Def("A", T::ftString, 10), Def("Flag", T::ftBoolean)}, 4));
        FAIL() << "accepted";
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(error.ErrorCode(), TDBErrorCode::InvalidFieldType);
        EXPECT_EQ(error.EngineText(), QStringLiteral("The Boolean type of field 'Flag' cannot be stored in a "
                                                     "Paradox 4 table."));
    }
}

struct TChoice {
    const char* Name;
    TTableStructure Structure;
    int BlockSizeKB;
    int Level;
    int ChosenBlockKB;
};

class Choices : public testing::TestWithParam<TChoice> {};

// A requested size of 0 lets ParadoxHeaderFor choose, and the chosen size is compared with
// BlockSizeCode.
TEST_P(Choices, LevelAndBlockSize) {
    const TChoice& c = GetParam();
    const TParadoxHeader header = ParadoxHeaderFor(c.Structure, {c.BlockSizeKB});
    EXPECT_EQ(header.Level(), c.Level);
    EXPECT_EQ(header.BlockSizeCode, c.ChosenBlockKB);
}

// Integer raises the level to 5, and level 7 is kept when forced. The 2295-byte record stays at
// level 4 in 4 KB blocks, the 4335-byte one moves to level 7 with 8 KB, and 25500 bytes take 32
// KB. Requests of 1 and 3 KB are kept, and a key over four 255-byte fields needs 4 KB.
INSTANTIATE_TEST_SUITE_P(
    Paradox, Choices,
    testing::Values(
        TChoice{"Level4Types", Structure({Def("A", T::ftString, 10), Def("D", T::ftDate)}), 0, 4, 2},
        TChoice{"Level5Type", Structure({Def("A", T::ftString, 10), Def("I", T::ftInteger)}), 0, 5, 2},
        TChoice{"Forced7", Structure({Def("A", T::ftString, 10)}, 7), 0, 7, 2},
        TChoice{"LargeRecord", Wide(9), 0, 4, 4}, TChoice{"TooLargeForLevel4", Wide(17), 0, 7, 8},
        TChoice{"VeryLargeRecord", Wide(100), 0, 7, 32},
        TChoice{"SmallBlocks", Structure({Def("A", T::ftString, 10)}), 1, 4, 1},
        TChoice{"ThreeKilobytes", Structure({Def("A", T::ftString, 10)}), 3, 4, 3},
        TChoice{"LargeKeyNeedsLargerBlocks",
                Structure({Def("A", T::ftString, 255), Def("B", T::ftString, 255), Def("C", T::ftString, 255),
                           Def("D", T::ftString, 255)},
                          0, {"A", "B", "C", "D"}),
                0, 4, 4}),
    [](const testing::TestParamInfo<TChoice>& info) { return std::string(info.param.Name); });

// 8 KB is refused for a one-string table with its level left open, which the Choices cases place
// at level 4; at level 7, 3 KB is refused and 16 KB taken.
TEST(ParadoxStructure, UnknownBlockSizesAreRefused) {
    const TTableStructure structure = Structure({Def("A", T::ftString, 10)});
    EXPECT_THROW(ParadoxHeaderFor(structure, {8}), EDBEngineError);
    EXPECT_THROW(ParadoxHeaderFor(Structure({Def("A", T::ftString, 10)}, 7), {3}), EDBEngineError);
    EXPECT_NO_THROW(ParadoxHeaderFor(Structure({Def("A", T::ftString, 10)}, 7), {16}));
}

TEST(ParadoxStructure, ReadBackStructureNamesTheKeyAndTheTypesOutsideTheSixteen) {
    // The header is built from field definitions with a key on Id and then read back, so the
    // types, sizes and key must survive that round trip.
    TParadoxHeader header = ParadoxHeaderFor(
        Structure({Def("Id", T::ftAutoInc), Def("Name", T::ftString, 20), Def("Notes", T::ftFmtMemo, 5),
                   Def("Ole", T::ftParadoxOle, 0), Def("Price", T::ftBCD, 4)},
                  0, {"Id"}));
    const TTableStructure structure = ParadoxStructureOf(header);
    ASSERT_EQ(structure.Fields.size(), 5u);
    EXPECT_EQ(structure.Fields[0].DataType, T::ftAutoInc);
    EXPECT_EQ(structure.Fields[2].DataType, T::ftFmtMemo);
    EXPECT_EQ(structure.Fields[2].Size, 5);
    EXPECT_EQ(structure.Fields[3].DataType, T::ftParadoxOle);
    // Size carries the memo's leader length and the BCD's decimal count; the key comes back as one
    // primary index and the level as 5.
    EXPECT_EQ(structure.Fields[4].Size, 4);
    ASSERT_EQ(structure.Indexes.size(), 1u);
    EXPECT_EQ(structure.Indexes[0].Fields, QStringList{QStringLiteral("Id")});
    EXPECT_TRUE(structure.Indexes[0].Options.testFlag(TIndexOption::ixPrimary));
    EXPECT_EQ(structure.Level, 5);
}

} // namespace
