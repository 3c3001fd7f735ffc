#include "platform/printer/PdfOutput.h"

#include "platform/printer/PrinterErrors.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/UserFolders.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

const QString PdfExtension = QStringLiteral(".pdf");
const QString UntitledName = QStringLiteral("Document");
// Bytes at the end of the file in which the end-of-file marker must lie.
constexpr qint64 TailSize = 64;
// File names have at most 255 bytes; room is left for the number and extension.
constexpr qsizetype MaxNameBytes = 200;
// Names tried for a job's temporary file before giving up.
constexpr int TemporaryNameAttempts = 100;

// A window caption as a file name: no folder separators or control characters,
// not hidden, not too long, not empty.
QString FileNameOfTitle(const QString& title) {
    QString name;
    for (QChar c : title)
        name += (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) ? QChar(u'_') : c;
    while (name.startsWith(u'.') || name.startsWith(u' '))
        name.remove(0, 1);
    while (name.toUtf8().size() > MaxNameBytes)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    name = name.trimmed();
    return name.isEmpty() ? UntitledName : name;
}

} // namespace

// The print dialog offers a file in this folder: it must be there already.
TPdfOutput::TPdfOutput() {
    FFolder = UserDocumentsFolder();
}

void TPdfOutput::SetChosenFileName(const QString& fileName) {
    FChosenFileName = fileName;
    FChosenPending = !fileName.isEmpty();
    if (!fileName.isEmpty())
        FFolder = QFileInfo(fileName).absolutePath();
}

void TPdfOutput::SetDocumentFileName(const QString& fileName) {
    FDocumentFileName = fileName;
    FChosenFileName.clear();
    FChosenPending = false;
}

QString TPdfOutput::TName::Numbered(int n) const {
    const QString name = n == 1 ? Base : QStringLiteral("%1 (%2)").arg(Base).arg(n);
    return QDir(Folder).filePath(name + Extension);
}

QString TPdfOutput::TName::FirstFree() const {
    int n = 1;
    while (QFileInfo::exists(Numbered(n)))
        ++n;
    return Numbered(n);
}

TPdfOutput::TName TPdfOutput::NameFor(const QString& title) const {
    if (FChosenFileName.isEmpty() && !FDocumentFileName.isEmpty()) {
        const QFileInfo document(FDocumentFileName);
        const QFileInfo folder(document.absolutePath());
        const bool writable = folder.isDir() && folder.isWritable();
        return TName{writable ? folder.absoluteFilePath() : FFolder,
                     FileNameOfTitle(document.completeBaseName()), PdfExtension};
    }
    if (FChosenFileName.isEmpty())
        return TName{FFolder, FileNameOfTitle(title), PdfExtension};
    const QFileInfo chosen(FChosenFileName);
    if (chosen.suffix().isEmpty())
        return TName{FFolder, chosen.fileName(), PdfExtension, FChosenPending};
    return TName{FFolder, chosen.completeBaseName(), u'.' + chosen.suffix(), FChosenPending};
}

QString TPdfOutput::NextFileName(const QString& title) const {
    const TName name = NameFor(title);
    return name.Chosen ? name.Numbered(1) : name.FirstFree();
}

QString TPdfOutput::Start(const QString& title) {
    Discard();
    FJobName = NameFor(title);
    std::error_code made;
    std::filesystem::create_directories(QFile::encodeName(FJobName.Folder).toStdString(), made);
    if (made)
        Fail(made.value());
    CreateTemporary();
    return FTemporary;
}

// Made by open() with the mode of an ordinary new file, which the umask narrows:
// a temporary file's own mode (owner only) would stay with the finished PDF.
void TPdfOutput::CreateTemporary() {
    const QString prefix = u'.' + QFileInfo(FJobName.Numbered(1)).fileName() + u'.';
    for (int attempt = 1; attempt <= TemporaryNameAttempts; ++attempt) {
        const QString name =
            QDir(FJobName.Folder)
                .filePath(prefix + QString::number(QRandomGenerator::global()->generate(), 36));
        const int handle =
            ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0) {
            ::close(handle);
            FTemporary = name;
            return;
        }
        if (errno != EEXIST)
            Fail(errno);
    }
    Fail(EEXIST);
}

QString TPdfOutput::Finish() {
    if (!IsComplete(FTemporary))
        Fail();
    if (FJobName.Chosen) {
        // rename() replaces the file the user chose in one step.
        const QString target = FJobName.Numbered(1);
        if (std::rename(QFile::encodeName(FTemporary).constData(), QFile::encodeName(target).constData()) != 0)
            Fail(errno);
        FTemporary.clear();
        FChosenPending = false;
        return target;
    }
    // The number is the first free one now; rename never replaces a file, so a
    // name taken since is passed over.
    for (int n = 1;; ++n) {
        const QString candidate = FJobName.Numbered(n);
        if (QFile::rename(FTemporary, candidate)) {
            FTemporary.clear();
            return candidate;
        }
        if (!QFileInfo::exists(candidate))
            Fail();
    }
}

bool TPdfOutput::IsComplete(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() < TailSize)
        return false;
    if (!file.read(5).startsWith("%PDF-") || !file.seek(file.size() - TailSize))
        return false;
    return file.read(TailSize).contains("%%EOF");
}

void TPdfOutput::Discard() {
    if (!FTemporary.isEmpty())
        QFile::remove(FTemporary);
    FTemporary.clear();
}

void TPdfOutput::Fail(int error) {
    const QString name = FJobName.FirstFree();
    Discard();
    throw EPrinter(error != 0 ? FileErrorMessage(SFCreateError, name, error) : Format(SFCreateError, {name}));
}
