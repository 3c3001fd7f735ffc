/*
 * Finds the help page and its per-part pages from the program's path or a chosen file name, checks
 * that they exist, and hands a file URL to the browser or to the test opener. The chosen name and
 * the opener are function-local statics shared by all calls.
 */
#include "platform/help/Help.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <utility>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {

QString& ChosenHelpFile() {
    static QString fileName;
    return fileName;
}

THelpOpener& Opener() {
    static THelpOpener opener;
    return opener;
}

QString DefaultHelpFileName() {
    QFileInfo program(QCoreApplication::applicationFilePath());
    // completeBaseName drops only the last suffix, so a program "a.b" gets "a.b.htm" in its
    // folder.
    return QDir(program.absolutePath()).filePath(program.completeBaseName() + QStringLiteral(".htm"));
}

QString HelpPageFileName(const QString& anchor) {
    const QString fileName = QFileInfo(HelpFileName()).absoluteFilePath();
    // An empty anchor stands for the whole page, so the contents need no part page.
    return anchor.isEmpty() ? fileName : HelpPartFileName(fileName, anchor);
}

// A missing help page is named; so is a missing page of a part of it.
void OpenHelpAt(const QString& anchor) {
    // The main page is checked before the part page, so a missing help file is reported under its
    // own name; with no anchor the same file is checked twice.
    for (const QString& page : {HelpPageFileName(QString()), HelpPageFileName(anchor)}) {
        if (!QFileInfo(page).isFile())
            throw Exception(Format(SHelpFileNotFound, {page}));
    }
    const QString fileName = HelpPageFileName(anchor);
    const QUrl url = HelpUrl(anchor);
    // An empty opener falls through to QDesktopServices.
    bool opened = Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
    if (!opened)
        throw Exception(Format(SHelpNotOpened, {fileName}));
}

} // namespace

QString HelpFileName() {
    return ChosenHelpFile().isEmpty() ? DefaultHelpFileName() : ChosenHelpFile();
}

void SetHelpFileName(const QString& fileName) {
    ChosenHelpFile() = fileName;
}

QString HelpPartFileName(const QString& helpFile, const QString& anchor) {
    const QFileInfo help(helpFile);
    return QDir(help.path()).filePath(help.completeBaseName() + u'-' + anchor + QStringLiteral(".htm"));
}

QUrl HelpUrl(const QString& anchor) {
    return QUrl::fromLocalFile(HelpPageFileName(anchor));
}

void OpenHelpContext(int context) {
    // Context 10009 opens "<name>-context-10009.htm"; context 0 opens the main page.
    OpenHelpAt(context != 0 ? QStringLiteral("context-%1").arg(context) : QString());
}

void OpenHelpContents() {
    OpenHelpAt(QString());
}

void OpenHelpOnHelp() {
    OpenHelpAt(QStringLiteral("using-help"));
}

void SetHelpOpener(THelpOpener opener) {
    Opener() = std::move(opener);
}
