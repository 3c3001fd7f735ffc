#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every save of the programs replaces its files here, so that a failure at any
// point leaves the old file as it was and no partial file behind:
//
// - the new file is made beside the old one, in the same folder, under a name no
//   other file has (created exclusively);
// - it gets the permissions of the file it replaces (owner and group too where
//   the process may set them); a new file gets the usual permissions of a new
//   file, the process's umask applied;
// - every write is checked and the file made durable (fsync) before it takes the
//   old one's place by a rename; the folder is then made durable too, so that
//   the rename survives a crash.
//
// A symbolic link keeps pointing at the file it names; the file it names is
// replaced. A failure to make, fill or place a new file raises EFCreateError
// naming the file and the system's reason.

// Makes the content of a new file: gets the new file's name and must fill it,
// checking every write; its failures pass on, a write or create error that names
// the new file naming the file it is to replace instead.
using TFileWriter = std::function<void(const QString& newFile)>;

// One file of a save: FileName takes Bytes, or what Write puts into the new file
// when Write is set.
struct TFileReplacement {
    QString FileName;
    QByteArray Bytes;
    TFileWriter Write;
};

// Replaces the files together: every new file is made and made durable before the
// first takes its place, in the order given (a table's companions first, its data
// file last). Then the files of obsolete (an old version's companions) are
// removed; failing to remove one raises EFCreateError naming it after the new
// files are in place. A failure before the renames leaves every old file as it was.
void ReplaceFilesAtomically(const std::vector<TFileReplacement>& files, const QStringList& obsolete = {});

// Replaces the file fileName with the file that write makes.
void ReplaceFileAtomically(const QString& fileName, const TFileWriter& write);

// Writes bytes as the whole content of the file fileName.
void SaveFileAtomically(const QString& fileName, const QByteArray& bytes);

// Why a save could not make the file fileName, asked before anything is made:
// its folder is missing or not writable (a read-only program folder), or a
// folder has that name. The message names the file and the system's reason, as
// the save's own would; empty when the folder takes new files.
QString NewFileProblem(const QString& fileName);
