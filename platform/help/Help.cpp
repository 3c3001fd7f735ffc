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
    return QDir(program.absolutePath()).filePath(program.completeBaseName() + QStringLiteral(".htm"));
}

void OpenHelpAt(const QString& anchor) {
    QString fileName = HelpFileName();
    if (!QFileInfo(fileName).isFile())
        throw Exception(Format(SHelpFileNotFound, {fileName}));
    QUrl url = HelpUrl(anchor);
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

QUrl HelpUrl(const QString& anchor) {
    QUrl url = QUrl::fromLocalFile(QFileInfo(HelpFileName()).absoluteFilePath());
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

void OpenHelpContext(int context) {
    OpenHelpAt(QStringLiteral("context-%1").arg(context));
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
