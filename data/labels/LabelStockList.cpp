/*
 * Reads the comma-separated label stock list into TLabelStock values and stops at the first fault
 * with an Exception naming the file and line. ReadLabelStocks skips blank and "#" lines and
 * requires the first other line to be exactly LabelStockListHeader. It splits each later line on
 * commas, and ParseStock turns the fields into a stock through Length and Count, which fold the
 * success of every number into one flag. Each stock must then pass LabelStockFault and have a
 * CatNum not already seen, compared without regard to case.
 */
#include "data/labels/LabelStockList.h"

#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QSet>
#include <QStringList>

namespace {

// The thirteen table columns plus Sheet, as in LabelStockListHeader.
constexpr int LabelStockColumns = 14;

[[noreturn]] void RaiseListFault(const QString& path, int line, const QString& reason) {
    throw Exception(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(reason));
}

// ok is only ever cleared, never set, so one failed number among the calls leaves it false; the
// value is still returned.
double Length(const QString& text, bool& ok) {
    bool valid = false;
    const double value = text.toDouble(&valid);
    ok = ok && valid;
    return value;
}

int Count(const QString& text, bool& ok) {
    bool valid = false;
    const int value = text.toInt(&valid);
    ok = ok && valid;
    return value;
}

// The stock of one line's fields; false when a number does not read.
bool ParseStock(const QStringList& f, TLabelStock& stock) {
    bool ok = true;
    // The fields go in TLabelStock's member order; f needs at least 14 entries, which the caller
    // checks before calling.
    stock = TLabelStock{f[0],
                        f[1],
                        f[2],
                        f[3],
                        f[4],
                        Length(f[5], ok),
                        Length(f[6], ok),
                        Length(f[7], ok),
                        Length(f[8], ok),
                        Length(f[9], ok),
                        Length(f[10], ok),
                        Count(f[11], ok),
                        Count(f[12], ok),
                        f[13]};
    return ok;
}

} // namespace

std::vector<TLabelStock> ReadLabelStocks(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        RaiseListFault(path, 0, file.errorString());
    std::vector<TLabelStock> stocks;
    QSet<QString> catalogNumbers;
    bool headerRead = false;
    int lineNumber = 0;
    while (!file.atEnd()) {
        // Only the whole line is trimmed, so text fields keep any spaces next to their commas.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Every physical line is counted, skipped ones too, so messages give the line as it stands
        // in the file, from 1.
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!headerRead) {
            if (line != QLatin1String(LabelStockListHeader))
                RaiseListFault(path, lineNumber,
                               QStringLiteral("the columns are not ") + LabelStockListHeader);
            headerRead = true;
            continue;
        }
        // There is no quoting: a comma inside a text field makes 15 fields and fails the count
        // below.
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() != LabelStockColumns)
            RaiseListFault(path, lineNumber, QStringLiteral("%1 columns expected").arg(LabelStockColumns));
        TLabelStock stock;
        if (!ParseStock(fields, stock))
            RaiseListFault(path, lineNumber, QStringLiteral("a number does not read"));
        const QString fault = LabelStockFault(stock);
        if (!fault.isEmpty())
            RaiseListFault(path, lineNumber, fault);
        // Upper-casing makes "ab-1" and "AB-1" clash, while the stored CatNum keeps its own case.
        if (catalogNumbers.contains(stock.CatNum.toUpper()))
            RaiseListFault(path, lineNumber,
                           QStringLiteral("CatNum \"%1\" is listed twice").arg(stock.CatNum));
        catalogNumbers.insert(stock.CatNum.toUpper());
        stocks.push_back(stock);
    }
    if (!headerRead)
        RaiseListFault(path, lineNumber, QStringLiteral("no column line"));
    return stocks;
}
