#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The pictures of the label kinds the new-document wizard shows beside its label
// types ("bmENVLADDR", "bmATAPE", ...), drawn here so that the build can put
// them into the program folder's "bitmaps" folder.

// Every picture's name.
QStringList StockPictureNames();
// The picture of that name; a null image for a name that is none of them.
QImage DrawStockPicture(const QString& name);
