#include "data/labels/LabelStockList.h"
#include "data/labels/LabelStockTable.h"

#include <cstdio>
#include <exception>

#include <QCoreApplication>

// make_lablist LIST FOLDER: makes the label stock table in FOLDER from the
// label stock list LIST (run by the build).
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_lablist LIST FOLDER\n");
        return 2;
    }
    try {
        WriteLabelStockTable(ReadLabelStocks(args[1]), args[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_lablist: %s\n", e.what());
        return 1;
    }
    return 0;
}
