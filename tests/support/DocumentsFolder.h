#pragma once

#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QString>

// A home folder of the test's own ($HOME) with a Documents folder in it, for the
// life of the object: the folder the file dialogs start in when no other was
// used. The current folder (the program folder) is never it.
class TDocumentsFolder {
public:
    TDocumentsFolder() : FHomeVariable("HOME", QFile::encodeName(FHome.Path())) {
        QDir().mkpath(Path());
    }

    QString Home() const { return FHome.Path(); }
    QString Path() const { return FHome.File(QStringLiteral("Documents")); }

private:
    TempDir FHome;
    TScopedVariable FHomeVariable;
};
