#pragma once

#include <QImage>
#include <QString>

namespace brevanto {

// Every document type picture is this many pixels wide and high.
inline constexpr int CategoryPictureSize = 96;

// Draws the document type picture of that name ("ctGreetingCard", "ctNewsletter",
// ...): a small sketch of such a piece. A name that is no picture gives a blank
// sheet.
QImage DrawCategoryPicture(const QString& name);

} // namespace brevanto
