#pragma once

#include <vector>

#include <QString>

namespace qlafont {

// A font of the catalog as the font list names it.
struct TCatalogFont {
    QString Name;
    QString Family;
    QString Style;
    QString FileName;
    QString Category;
    QString Description;
};

// Reads the font list: one font a line, "name | family | style | file | category |
// description"; empty lines and lines starting with "#" are skipped. Raises
// Exception for a line of another shape or a category that is not one of the
// catalog's, naming the file and the line.
std::vector<TCatalogFont> ReadCatalogFontList(const QString& fileName);

} // namespace qlafont
