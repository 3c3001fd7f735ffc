/*
 * Builds the Paradox label stock table from a list of stocks. WriteLabelStockTable makes a
 * temporary folder inside the target folder. In it, MakeTableIn defines the fields and primary
 * index, creates and opens the table and appends a row per stock through AppendStock. The two
 * resulting files are then read back with FileBytes and given to ReplaceFilesAtomically in one
 * call. QTemporaryDir removes the working folder when it goes out of scope, also when an exception
 * leaves.
 */
#include "data/labels/LabelStockTable.h"

#include "platform/db/Table.h"
#include "platform/db/core/Field.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using T = TFieldType;

// The string widths are LabelStock.h's constants, so LabelStockFault's length check matches the
// table. Sheet gets no field.
void DefineLabelStockTable(TTable& table) {
    TFieldDefs& defs = table.FieldDefs();
    defs.Add(QStringLiteral("CatNum"), T::ftString, CatNumSize);
    defs.Add(QStringLiteral("LabelType"), T::ftString, LabelTypeSize);
    defs.Add(QStringLiteral("Color"), T::ftString, ColorSize);
    defs.Add(QStringLiteral("LabelShape"), T::ftString, LabelShapeSize);
    defs.Add(QStringLiteral("LabelFeed"), T::ftString, LabelFeedSize);
    for (const char* name :
         {"SpacingTop", "SpacingLeft", "SpacingHeight", "SpacingWidth", "LabelHeight", "LabelWidth"})
        defs.Add(QString::fromLatin1(name), T::ftFloat);
    defs.Add(QStringLiteral("NumAcross"), T::ftSmallint);
    defs.Add(QStringLiteral("NumDown"), T::ftSmallint);
    // The index with an empty name on CatNum is the primary key, so CatNum must be unique, as
    // ReadLabelStocks ensures.
    table.IndexDefs().Add(QString(), QStringLiteral("CatNum"), TIndexOption::ixPrimary);
}

// Each row is one Append, its fields set by name, then one Post.
void AppendStock(TTable& table, const TLabelStock& stock) {
    table.Append();
    const auto text = [&table](const char* name, const QString& value) {
        table.FieldByName(QString::fromLatin1(name))->SetAsString(value);
    };
    const auto number = [&table](const char* name, double value) {
        table.FieldByName(QString::fromLatin1(name))->SetAsFloat(value);
    };
    text("CatNum", stock.CatNum);
    text("LabelType", stock.LabelType);
    text("Color", stock.Color);
    text("LabelShape", stock.LabelShape);
    text("LabelFeed", stock.LabelFeed);
    number("SpacingTop", stock.SpacingTop);
    number("SpacingLeft", stock.SpacingLeft);
    number("SpacingHeight", stock.SpacingHeight);
    number("SpacingWidth", stock.SpacingWidth);
    number("LabelHeight", stock.LabelHeight);
    number("LabelWidth", stock.LabelWidth);
    // The two counts are Smallint fields, set through SetAsInteger.
    table.FieldByName(QStringLiteral("NumAcross"))->SetAsInteger(stock.NumAcross);
    table.FieldByName(QStringLiteral("NumDown"))->SetAsInteger(stock.NumDown);
    table.Post();
}

void MakeTableIn(const std::vector<TLabelStock>& stocks, const QString& folder) {
    TTable table;
    table.SetDatabaseName(folder);
    table.SetTableName(QString::fromLatin1(LabelStockTableName));
    table.SetTableType(TTableType::ttParadox);
    DefineLabelStockTable(table);
    // CreateTable must come before Open, and the folder must not yet hold the table, which the
    // fresh temporary folder ensures.
    table.CreateTable();
    table.Open();
    for (const TLabelStock& stock : stocks)
        AppendStock(table, stock);
    // The table is closed before WriteLabelStockTable reads its files back.
    table.Close();
}

// A file that does not open raises EFOpenError with the path and reason instead of giving empty
// bytes.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

} // namespace

void WriteLabelStockTable(const std::vector<TLabelStock>& stocks, const QString& folder) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw EFCreateError(QStringLiteral("Cannot create the folder %1").arg(folder));
    // Made whole in a folder of its own first: the program folder never holds a
    // table half made.
    QTemporaryDir work(QDir(folder).filePath(QStringLiteral(".lablist-XXXXXX")));
    if (!work.isValid())
        throw EFCreateError(QStringLiteral("Cannot create a folder in %1").arg(folder));
    MakeTableIn(stocks, work.path());
    const QDir target(folder);
    // Both files are replaced in one call, the index listed first.
    ReplaceFilesAtomically({{target.filePath(QString::fromLatin1(LabelStockIndexName)),
                             FileBytes(QDir(work.path()).filePath(QString::fromLatin1(LabelStockIndexName))),
                             {}},
                            {target.filePath(QString::fromLatin1(LabelStockTableName)),
                             FileBytes(QDir(work.path()).filePath(QString::fromLatin1(LabelStockTableName))),
                             {}}});
}
