#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

// Replaces the file fileName with the file that write makes: write gets the name
// of a new, empty file beside the old one and must fill it completely, checking
// every write and making it durable; its failures pass on unchanged. Only when it
// returns does the new file take the old one's place, so a failure at any point
// leaves the old file as it was and no partial file behind. A symbolic link keeps
// pointing at the file; a replaced file keeps its permissions. A failure to make
// or place the new file raises EFCreateError naming fileName.
void ReplaceFileAtomically(const QString& fileName, const std::function<void(const QString& newFile)>& write);

// Writes bytes as the whole content of the file fileName, as ReplaceFileAtomically
// does; any failure raises EFCreateError naming fileName.
void SaveFileAtomically(const QString& fileName, const QByteArray& bytes);
