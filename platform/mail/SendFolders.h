#pragma once

#include <memory>

#include <QString>

class QLockFile;

// The folders the documents of mails are written into, in the user's cache
// folder ("TempSend"). Each run of the program has a folder of its own there,
// locked while it runs, and each mail a folder in it.
//
// The mail program reads the documents while the user writes the message, which
// may last past the end of the program, so the files of a mail handed over stay
// until the next start of the program; those of a mail that failed go at once.
// At its end the program removes its folder when no mail was handed over.
class TSendFolders {
public:
    // Removes what earlier runs left in root (the folders of runs that have
    // ended; those of runs still going are left alone).
    explicit TSendFolders(QString root);
    ~TSendFolders();
    TSendFolders(const TSendFolders&) = delete;
    TSendFolders& operator=(const TSendFolders&) = delete;

    // A new, empty folder for the files of one mail. Raises EMailError when it
    // cannot be made.
    QString NewMailFolder();
    // The mail of folder was handed over: its files stay for the mail program.
    void HandedOver(const QString& folder);
    // The mail of folder failed: its files go now.
    void Discard(const QString& folder);

    const QString& Root() const { return FRoot; }

private:
    void RemoveEndedRuns();
    void MakeRunFolder();

    QString FRoot;
    QString FRunFolder;
    std::unique_ptr<QLockFile> FRunLock;
    bool FHandedOver = false;
};

// Removes folder with its files. A missing folder is fine; a folder that is a
// symbolic link loses only the link.
void RemoveSendFolder(const QString& folder);
