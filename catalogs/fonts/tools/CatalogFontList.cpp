/*
 * Reads the catalog's font list line by line into TCatalogFont records, in file order, checking
 * each data line's column count, category and name lengths. Any bad line stops the whole read with
 * an Exception naming the file and line, so no partial list is returned. A file that is empty or
 * holds only comments gives an empty list.
 */
#include "catalogs/fonts/tools/CatalogFontList.h"

#include "catalogs/fonts/FontCatalog.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

#include <QFile>
#include <QStringList>

namespace qlafont {

namespace {

constexpr int ListColumns = 6;

bool IsCategory(const QString& category) {
    return std::any_of(FontCategories.begin(), FontCategories.end(),
                       [&category](const char* known) { return category == QLatin1String(known); });
}

[[noreturn]] void BadLine(const QString& fileName, int lineNumber, const QString& why) {
    throw Exception(QStringLiteral("%1, line %2: %3").arg(fileName).arg(lineNumber).arg(why));
}

} // namespace

std::vector<TCatalogFont> ReadCatalogFontList(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw Exception(QStringLiteral("Cannot open %1").arg(fileName));
    }
    std::vector<TCatalogFont> fonts;
    // Counts every line, skipped ones too, so the number in an error is the line's number in the
    // file.
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        // A description that itself contains '|' gives seven or more columns and is rejected, not
        // joined back together.
        QStringList columns = line.split(QLatin1Char('|'));
        if (columns.size() != ListColumns) {
            BadLine(fileName, lineNumber, QStringLiteral("six columns separated by \"|\" expected"));
        }
        for (QString& column : columns) {
            column = column.trimmed();
        }
        TCatalogFont font{columns[0], columns[1], columns[2], columns[3], columns[4], columns[5]};
        if (!IsCategory(font.Category)) {
            BadLine(fileName, lineNumber, QStringLiteral("unknown category ") + font.Category);
        }
        if (font.Name.size() > FontNameSize || font.FileName.size() > FileNameSize) {
            BadLine(fileName, lineNumber, QStringLiteral("name or file name too long"));
        }
        fonts.push_back(font);
    }
    return fonts;
}

} // namespace qlafont
