#pragma once

#include "tests/support/TempDir.h"

#include <sys/stat.h>

#include <QFile>
#include <QString>

// A temporary folder that only its owner may read and search, and no one but the
// superuser write to, while it lives: the place of a save that must fail, checked
// through RunUnprivileged (Unprivileged.h).
class TReadOnlyFolder {
public:
    TReadOnlyFolder() { ::chmod(QFile::encodeName(FDir.Path()).constData(), 0555); }
    // Writable again, so that it can be removed.
    ~TReadOnlyFolder() { ::chmod(QFile::encodeName(FDir.Path()).constData(), 0700); }
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

    QString Path() const { return FDir.Path(); }
    QString File(const QString& name) const { return FDir.File(name); }

private:
    TempDir FDir;
};
