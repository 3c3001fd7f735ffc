#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A folder of its own for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir();
    QString Path() const { return FDir.path(); }
    // The path of name inside the folder.
    QString File(const QString& name) const { return FDir.filePath(name); }
    // Writes the file name (in folders made as needed) and returns its path.
    QString WriteFile(const QString& name, const QByteArray& bytes) const;
    QByteArray ReadFile(const QString& name) const;

private:
    QTemporaryDir FDir;
};
