#include "platform/db/dbase/DBaseDriver.h"

#include "platform/db/core/DBExceptions.h"
#include "platform/db/dbase/BinaryFile.h"
#include "platform/db/dbase/DbfStructure.h"
#include "platform/db/dbase/DbfTableFile.h"
#include "platform/db/dbase/DbtFile.h"
#include "platform/db/dbase/FptFile.h"
#include "platform/db/dbase/TableFamily.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

const QStringList Companions = {QStringLiteral(".DBT"), QStringLiteral(".FPT"), QStringLiteral(".MDX"),
                                QStringLiteral(".CDX")};

// A file made beside the table under a name of its own, removed again unless it
// was moved into place.
class TNewFile {
public:
    TNewFile(const QString& target, const QByteArray& bytes) : FTarget(target) {
        const QFileInfo info(target);
        FName =
            info.dir().filePath(QStringLiteral(".%1.%2.new")
                                    .arg(info.fileName())
                                    .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
        try {
            TBinaryFile file(FName, TBinaryFile::TAccess::CreateNew);
            FMade = true;
            file.WriteAt(0, bytes);
            file.Sync();
        } catch (const EDBEngineError& error) {
            if (FMade)
                QFile::remove(FName);
            // Named by the file the caller asked for, not by the temporary one.
            throw EDBEngineError(error.ErrorCode(), error.EngineText(), TableContext(target));
        }
    }
    ~TNewFile() {
        if (FMade)
            QFile::remove(FName);
    }
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;

    void MoveIntoPlace() {
        if (std::rename(QFile::encodeName(FName).constData(), QFile::encodeName(FTarget).constData()) != 0)
            TBinaryFile::RaiseSystemError(FTarget);
        FMade = false;
    }

private:
    QString FTarget;
    QString FName;
    bool FMade = false;
};

QByteArray NewMemoFile(const TDbfHeader& header, const QString& dataFile) {
    if (header.MemoFormat() == TMemoFormat::Fpt)
        return TFptFile::EmptyFile();
    return TDbtFile::EmptyFile(QFileInfo(dataFile).completeBaseName());
}

// Removes the companions of an earlier table of the same name that the new one
// does not have.
void RemoveStaleCompanions(const QString& dataFile, const QString& keep) {
    for (const QString& extension : Companions)
        for (const QString& file : TableFamily::FindAll(dataFile, extension))
            if (file != keep && !QFile::remove(file))
                TBinaryFile::RaiseSystemError(file);
}

void SyncFolder(const QString& dataFile) {
    const QByteArray folder = QFile::encodeName(QFileInfo(dataFile).absolutePath());
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

} // namespace

QString TDBaseDriver::DefaultExtension() const {
    return QStringLiteral(".DBF");
}

QStringList TDBaseDriver::FamilyPatterns() const {
    return Companions;
}

void TDBaseDriver::CheckStructure(const TTableStructure& structure) const {
    CheckDbfStructure(structure);
}

TTableStructure TDBaseDriver::ReadStructure(const QString& dataFile, const QStringList&) const {
    const TBinaryFile file(dataFile, TBinaryFile::TAccess::Read);
    const TDbfHeader header = ReadDbfHeader(file);
    TTableStructure structure = DbfStructureOf(header);
    structure.ReadOnlyReason = TDbfTableFile::ReadOnlyReason(dataFile, header);
    return structure;
}

void TDBaseDriver::CreateTable(const QString& dataFile, const TTableStructure& structure) const {
    CheckDbfStructure(structure);
    const TDbfHeader header = DbfHeaderOf(structure);
    const QString memoExtension = TDbfTableFile::MemoExtension(header);
    const QString memoFile =
        memoExtension.isEmpty() ? QString() : TableFamily::NewName(dataFile, memoExtension);
    std::unique_ptr<TNewFile> newMemo;
    if (!memoFile.isEmpty())
        newMemo = std::make_unique<TNewFile>(memoFile, NewMemoFile(header, dataFile));
    TNewFile newData(dataFile, DbfHeaderBytes(header) + QByteArray(1, 0x1A));
    if (newMemo)
        newMemo->MoveIntoPlace();
    newData.MoveIntoPlace();
    RemoveStaleCompanions(dataFile, memoFile);
    SyncFolder(dataFile);
}

std::unique_ptr<TTableFile> TDBaseDriver::Open(const QString& dataFile, TOpenMode mode,
                                               const QStringList&) const {
    return std::make_unique<TDbfTableFile>(dataFile, mode);
}
