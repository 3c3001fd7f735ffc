#include "data/help/HelpBook.h"
#include "platform/help/Help.h"
#include "platform/rtl/Exceptions.h"

#include <cstdio>
#include <exception>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The whole page goes into the folder as it is, its parts' pages beside it; the
// pages of parts it no longer has go.
void MakeHelpPages(const QString& page, const QString& folder) {
    const THelpBook book(page);
    const QString copy = QDir(folder).filePath(QFileInfo(page).fileName());
    const QString oldParts = QFileInfo(HelpPartFileName(copy, QStringLiteral("*"))).fileName();
    for (const QString& old : QDir(folder).entryList({oldParts}, QDir::Files))
        QFile::remove(QDir(folder).filePath(old));
    QFile::remove(copy);
    if (!QFile::copy(page, copy))
        throw Exception(QStringLiteral("%1: cannot be written").arg(copy));
    book.WritePartPages(folder);
}

} // namespace

// make_help_pages FOLDER PAGE...: puts each help page into FOLDER with a page of
// each of its parts beside it (run by the build).
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: make_help_pages FOLDER PAGE...\n");
        return 2;
    }
    try {
        QDir().mkpath(args[1]);
        for (const QString& page : args.mid(2))
            MakeHelpPages(page, args[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_help_pages: %s\n", e.what());
        return 1;
    }
    return 0;
}
