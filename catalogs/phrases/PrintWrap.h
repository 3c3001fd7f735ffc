#pragma once

#include <cstdint>
#include <functional>

#include <QString>
#include <QStringList>

namespace orvessa {

// Breaks one line of text into lines no wider than maxWidth as measured by
// width: at blanks where it can, inside a word that is wider than a line on its
// own. A line that fits comes back as it is; an empty line stays one empty line.
QStringList WrapToWidth(const QString& line, const std::function<int32_t(const QString&)>& width,
                        int32_t maxWidth);

} // namespace orvessa
