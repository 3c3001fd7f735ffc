/*
 * Checks the LABLIST.DB table in the program folder against the stock list it was built from. The
 * tests open it read-only through TTable and compare its field and index definitions. They check
 * two stocks value by value and test that every row's labels fit the sheet the list names. They
 * also check that each label type the wizard offers has rows, and that SQL queries by CatNum and
 * LabelType return the expected rows. The last test writes the table twice into a temporary folder
 * to show that the second write replaces the first.
 */
#include "data/labels/LabelStockTable.h"

#include "data/labels/LabelStockList.h"
#include "platform/db/Table.h"
#include "platform/db/core/Field.h"
#include "platform/db/sql/Query.h"
#include "tests/support/DiskFull.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <map>

#include <QSet>

// The label stock table the build made in the program folder: its structure,
// the common stocks, and every row printable on its sheet.

namespace {

using T = TFieldType;

// Read-only, so no test can alter the table in the program folder; the caller owns the open table.
std::unique_ptr<TTable> OpenLabelStocks() {
    auto table = std::make_unique<TTable>();
    table->SetDatabaseName(QStringLiteral(BREVANTO_PROGRAM_DIR));
    table->SetTableName(QStringLiteral("LABLIST.DB"));
    table->SetReadOnly(true);
    table->Open();
    return table;
}

// These three readers look a field up by name on the current record; the names are plain ASCII, so
// the Latin-1 conversion keeps them as written.
double Float(const TTable& table, const char* name) {
    return table.FieldByName(QString::fromLatin1(name))->AsFloat();
}

int Integer(const TTable& table, const char* name) {
    return table.FieldByName(QString::fromLatin1(name))->AsInteger();
}

QString Text(const TTable& table, const char* name) {
    return table.FieldByName(QString::fromLatin1(name))->AsString();
}

TEST(LabelStockTable, HasTheColumnsTheWizardReads) {
    const auto table = OpenLabelStocks();
    const std::vector<TFieldDefData> expected = {
        {"CatNum", T::ftString, 24},    {"LabelType", T::ftString, 24}, {"Color", T::ftString, 6},
        {"LabelShape", T::ftString, 8}, {"LabelFeed", T::ftString, 5},  {"SpacingTop", T::ftFloat},
        {"SpacingLeft", T::ftFloat},    {"SpacingHeight", T::ftFloat},  {"SpacingWidth", T::ftFloat},
        {"LabelHeight", T::ftFloat},    {"LabelWidth", T::ftFloat},     {"NumAcross", T::ftSmallint},
        {"NumDown", T::ftSmallint},
    };
    // Thirteen fields: the list's sheet column is not stored, which is why EveryStockFitsItsSheet
    // takes the sheets from the list.
    EXPECT_EQ(table->FieldDefs().Data(), expected);
    // The index definitions are refreshed from the open table before they are counted.
    table->IndexDefs().Update();
    ASSERT_EQ(table->IndexDefs().Count(), 1);
    // A single primary index on CatNum means each catalogue number appears once.
    EXPECT_EQ(table->IndexDefs().Items(0).Fields(), "CatNum");
    EXPECT_TRUE(table->IndexDefs().Items(0).Options().testFlag(TIndexOption::ixPrimary));
}

struct TStockCase {
    const char* CatNum;
    const char* LabelType;
    // Top and Left hold SpacingTop and SpacingLeft; PitchDown and PitchAcross hold SpacingHeight
    // and SpacingWidth.
    double Top, Left, PitchDown, PitchAcross, Height, Width;
    int Across, Down;
};

TEST(LabelStockTable, HoldsTheCommonStocksWithTheirSheetDimensions) {
    const auto table = OpenLabelStocks();
    // One row per list entry: the table holds neither more nor fewer stocks than the list it was
    // built from.
    EXPECT_EQ(table->RecordCount(), int(ReadLabelStocks(QStringLiteral(BREVANTO_LABEL_STOCK_LIST)).size()));
    EXPECT_GE(table->RecordCount(), 25);
    EXPECT_LE(table->RecordCount(), 40);
    for (const TStockCase& c : {TStockCase{"Avery 5160", "Address", 0.5, 0.1875, 1, 2.75, 1, 2.625, 3, 10},
                                TStockCase{"Avery 5167", "Return", 0.5, 0.3, 0.5, 2.05, 0.5, 1.75, 4, 20}}) {
        SCOPED_TRACE(c.CatNum);
        // Locate moves the cursor to the matching row, so the reads below take their values from
        // that row.
        ASSERT_TRUE(table->Locate(QStringLiteral("CatNum"), {QString::fromLatin1(c.CatNum)}, {}));
        EXPECT_EQ(Text(*table, "LabelType"), c.LabelType);
        EXPECT_EQ(Text(*table, "LabelShape"), "RRect");
        EXPECT_EQ(Text(*table, "LabelFeed"), "Laser");
        EXPECT_EQ(Text(*table, "Color"), "White");
        EXPECT_DOUBLE_EQ(Float(*table, "SpacingTop"), c.Top);
        EXPECT_DOUBLE_EQ(Float(*table, "SpacingLeft"), c.Left);
        EXPECT_DOUBLE_EQ(Float(*table, "SpacingHeight"), c.PitchDown);
        EXPECT_DOUBLE_EQ(Float(*table, "SpacingWidth"), c.PitchAcross);
        EXPECT_DOUBLE_EQ(Float(*table, "LabelHeight"), c.Height);
        EXPECT_DOUBLE_EQ(Float(*table, "LabelWidth"), c.Width);
        EXPECT_EQ(Integer(*table, "NumAcross"), c.Across);
        EXPECT_EQ(Integer(*table, "NumDown"), c.Down);
    }
}

// Each row's labels lie on its sheet (the list says which) without overlapping.
TEST(LabelStockTable, EveryStockFitsItsSheet) {
    // The sheet lives only in the list, so a map from CatNum to sheet name joins it to the table
    // rows.
    std::map<QString, QString> sheets;
    for (const TLabelStock& stock : ReadLabelStocks(QStringLiteral(BREVANTO_LABEL_STOCK_LIST)))
        sheets[stock.CatNum] = stock.Sheet;
    const auto table = OpenLabelStocks();
    int rows = 0;
    for (table->First(); !table->Eof(); table->Next(), ++rows) {
        const QString catNum = Text(*table, "CatNum");
        SCOPED_TRACE(catNum.toStdString());
        double sheetWidth = 0, sheetHeight = 0;
        ASSERT_TRUE(SheetSize(sheets[catNum], sheetWidth, sheetHeight));
        const int across = Integer(*table, "NumAcross"), down = Integer(*table, "NumDown");
        const double width = Float(*table, "LabelWidth"), height = Float(*table, "LabelHeight");
        const double pitchAcross = Float(*table, "SpacingWidth"), pitchDown = Float(*table, "SpacingHeight");
        EXPECT_GE(across, 1);
        EXPECT_GE(down, 1);
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
        EXPECT_GE(Float(*table, "SpacingLeft"), 0);
        EXPECT_GE(Float(*table, "SpacingTop"), 0);
        // The pitch has to cover the label only when a second label follows in that direction;
        // with a single column the across pitch is not used.
        if (across > 1) {
            EXPECT_GE(pitchAcross, width);
        }
        if (down > 1) {
            EXPECT_GE(pitchDown, height);
        }
        // For the 5160 row, the last label's right edge is 0.1875 + 2 × 2.75 + 2.625 = 8.3125, and
        // it must not pass the sheet width. The next check does the same down the sheet: 0.5 + 9 ×
        // 1 + 1 = 10.5. The 1e-4 allowance absorbs rounding in the stored floats.
        EXPECT_LE(Float(*table, "SpacingLeft") + (across - 1) * pitchAcross + width, sheetWidth + 1e-4);
        EXPECT_LE(Float(*table, "SpacingTop") + (down - 1) * pitchDown + height, sheetHeight + 1e-4);
        EXPECT_TRUE(QSet<QString>({"Rect", "RRect", "Round", "SHAPE"}).contains(Text(*table, "LabelShape")));
    }
    // The row count must equal the number of distinct catalogue numbers in the list.
    EXPECT_EQ(rows, int(sheets.size()));
}

// The wizard lists stocks by label type: every type it asks for has stocks.
TEST(LabelStockTable, EveryLabelTypeOfTheWizardHasStocks) {
    // These must match the LabelType text exactly, case and spaces included.
    const QStringList wizardTypes = {"Address",       "Return",    "Shipping", "Audio",   "Computer",
                                     "Diskette",      "Video",     "Badge",    "ID Card", "Name Tag",
                                     "Business Card", "Folder",    "General",  "Rotary",  "Index Card",
                                     "Post Card",     "Tent Card", "Card",     "Sheet"};
    QSet<QString> types;
    const auto table = OpenLabelStocks();
    for (table->First(); !table->Eof(); table->Next())
        types.insert(Text(*table, "LabelType"));
    for (const QString& type : wizardTypes)
        EXPECT_TRUE(types.contains(type)) << type.toStdString();
}

TEST(LabelStockTable, AnswersTheWizardsStockQueries) {
    TQuery query;
    query.SetDatabaseName(QStringLiteral(BREVANTO_PROGRAM_DIR));
    // String literals in these queries are double-quoted, and SQL() is replaced as a whole only
    // while the query is closed.
    query.SQL() = QStringList({"SELECT * FROM \"LABLIST.DB\"", "WHERE CatNum = \"Avery 5167\""});
    query.Open();
    // Exactly one row, since CatNum is the primary key.
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldByName("NumDown")->AsInteger(), 20);
    query.Close();
    query.SQL() = QStringList(
        {"SELECT * FROM \"LABLIST.DB\"", "WHERE LabelType = \"Address\"", "OR LabelType = \"Return\""});
    query.Open();
    int rows = 0;
    for (query.First(); !query.Eof(); query.Next(), ++rows) {
        const QString type = query.FieldByName("LabelType")->AsString();
        EXPECT_TRUE(type == "Address" || type == "Return") << type.toStdString();
    }
    // At least eight address and return stocks together, and no other type among them.
    EXPECT_GE(rows, 8);
}

TEST(LabelStockTable, WrittenWholeWithNothingLeftBeside) {
    TempDir dir;
    const std::vector<TLabelStock> stocks = ReadLabelStocks(QStringLiteral(BREVANTO_LABEL_STOCK_LIST));
    // The second write into the same folder, with only the first stock, must replace the first
    // table. Afterwards the folder holds just the table and its primary index file, and reopening
    // the table shows one row.
    WriteLabelStockTable(stocks, dir.Path());
    WriteLabelStockTable({stocks.front()}, dir.Path());
    EXPECT_EQ(FolderEntries(dir.Path()), QStringList({"LABLIST.DB", "LABLIST.PX"}));
    TTable table;
    table.SetDatabaseName(dir.Path());
    table.SetTableName(QStringLiteral("LABLIST.DB"));
    table.Open();
    ASSERT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(table.FieldByName("CatNum")->AsString(), stocks.front().CatNum);
}

} // namespace
