#pragma once

#include "platform/gdi/Bitmap.h"

#include <QImage>
#include <QString>

// What the open-picture dialog shows of a file: a bitmap (a PCX file's picture
// read with LoadPCX, a metafile drawn by the metafile player), a picture the
// image library read from the file by name, or nothing.
//
// Load touches no window and nothing shared, so the dialog runs it on a worker
// thread (a QGuiApplication must exist, for the text of metafiles); the result
// is handed to the window's thread when it is done.
struct TPreviewPicture {
    TBitmap Bitmap;
    QImage Image;

    bool Empty() const { return Bitmap.Empty() && Image.isNull(); }

    // The preview of fileName: nothing for a name that is not an existing file or
    // a file that cannot be read as a picture. Never raises.
    static TPreviewPicture Load(const QString& fileName);
};
