#include "data/labels/LabelStockList.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

// The list of label stocks the table is made from: every stock is checked, and
// a fault names its line.

namespace {

// Top margin 0.5, left margin 0.1875, pitch 1 down and 2.75 across, labels 1 by 2.625, 3 across
// and 10 down, on a Letter sheet; each fault case changes one of these.
const char* const Good5160 = "Avery 5160,Address,White,RRect,Laser,0.5,0.1875,1,2.75,1,2.625,3,10,Letter";

struct TListFaultCase {
    const char* Name;
    const char* Line;
    const char* Reason;
};

const std::vector<TListFaultCase> ListFaults = {
    {"TooWideForLetter", "Avery X,Address,White,RRect,Laser,0.5,0.5,1,2.75,1,2.625,3,10,Letter",
     "labels leave the sheet"},
    {"TooLongForTheSheet", "Avery X,Address,White,RRect,Laser,1.5,0.1875,1,2.75,1,2.625,3,10,Letter",
     "labels leave the sheet"},
    {"Overlapping", "Avery X,Address,White,RRect,Laser,0.5,0.1875,0.9,2.75,1,2.625,3,10,Letter",
     "labels overlap"},
    {"NoLabels", "Avery X,Address,White,RRect,Laser,0.5,0.1875,1,2.75,1,2.625,0,10,Letter",
     "label counts out of range"},
    {"UnknownSheet", "Avery X,Address,White,RRect,Laser,0.5,0.1875,1,2.75,1,2.625,3,10,Legal",
     "unknown sheet \"Legal\""},
    {"UnknownShape", "Avery X,Address,White,Star,Laser,0.5,0.1875,1,2.75,1,2.625,3,10,Letter",
     "unknown shape \"Star\""},
    {"ColorTooLong", "Avery X,Address,Lavender,RRect,Laser,0.5,0.1875,1,2.75,1,2.625,3,10,Letter",
     "Color \"Lavender\" is not ASCII of at most 6 characters"},
    {"NotANumber", "Avery X,Address,White,RRect,Laser,half,0.1875,1,2.75,1,2.625,3,10,Letter",
     "a number does not read"},
    {"MissingColumn", "Avery X,Address,White,RRect,Laser,0.5,0.1875,1,2.75,1,2.625,3,10",
     "14 columns expected"},
    {"ListedTwice", "avery 5160,Address,White,RRect,Laser,0.5,0.1875,1,2.75,1,2.625,3,10,Letter",
     "CatNum \"avery 5160\" is listed twice"},
};

class LabelStockListFault : public testing::TestWithParam<TListFaultCase> {};

TEST_P(LabelStockListFault, NamesTheLine) {
    TempDir dir;
    const QString path = dir.WriteFile("Stocks.csv", QByteArray("# stocks\n") + LabelStockListHeader + "\n" +
                                                         Good5160 + "\n" + GetParam().Line + "\n");
    try {
        ReadLabelStocks(path);
        ADD_FAILURE() << "no fault found";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), path + ":4: " + GetParam().Reason);
    }
}

// The last argument names each instance after its case, so a failure reads as
// Lines/LabelStockListFault.NamesTheLine/UnknownShape.
INSTANTIATE_TEST_SUITE_P(Lines, LabelStockListFault, testing::ValuesIn(ListFaults),
                         [](const testing::TestParamInfo<TListFaultCase>& info) { return info.param.Name; });

TEST(LabelStockList, ReadsEveryStockAfterTheColumnLine) {
    TempDir dir;
    const QString path =
        dir.WriteFile("Stocks.csv", QByteArray(LabelStockListHeader) + "\n\n" + Good5160 + "\n");
    const std::vector<TLabelStock> stocks = ReadLabelStocks(path);
    ASSERT_EQ(stocks.size(), 1u);
    EXPECT_EQ(stocks[0].CatNum, "Avery 5160");
    EXPECT_EQ(stocks[0].SpacingLeft, 0.1875);
    EXPECT_EQ(stocks[0].NumDown, 10);
    EXPECT_EQ(stocks[0].Sheet, "Letter");
}

TEST(LabelStockList, OtherColumnsAreRefused) {
    TempDir dir;
    const QString path = dir.WriteFile("Stocks.csv", QByteArray("CatNum,LabelType\n"));
    EXPECT_THROW(ReadLabelStocks(path), Exception);
    // A path that does not exist throws the same exception type instead of giving an empty list.
    EXPECT_THROW(ReadLabelStocks(dir.File("missing.csv")), Exception);
}

} // namespace
