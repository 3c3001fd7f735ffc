/*
 * Writes every stock picture as a PNG into the folder named on the command line. It exits with 2
 * for wrong arguments and with 1 when the folder cannot be made. It also exits with 1 at the first
 * picture that fails to save, leaving any written before it.
 */
#include "data/labels/StockPictures.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDir>

// make_stock_pictures FOLDER: draws the label kinds' pictures into FOLDER as
// "<name>.png" (run by the build).
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make_stock_pictures FOLDER\n");
        return 2;
    }
    const QDir folder(args[1]);
    // mkpath(".") makes the folder and its parents and succeeds when it already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_stock_pictures: cannot make %s\n", qPrintable(args[1]));
        return 1;
    }
    for (const QString& name : StockPictureNames()) {
        // QImage::save takes the PNG format from the ".png" suffix.
        if (!DrawStockPicture(name).save(folder.filePath(name + QStringLiteral(".png")))) {
            std::fprintf(stderr, "make_stock_pictures: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
