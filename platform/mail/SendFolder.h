#pragma once

#include <QString>

// The folder the documents of a mail are written into ("TempSend" in the program
// folder). The mail program reads the files after the mailer has returned, so
// they stay until the next send or the next start of the program.

// Removes what an earlier send left in folder and creates it empty. Raises
// EMailError when the folder cannot be created.
void PrepareSendFolder(const QString& folder);

// Removes folder with its files; called at start-up. A missing folder is fine;
// a folder that is a symbolic link loses only the link.
void RemoveSendFolder(const QString& folder);
