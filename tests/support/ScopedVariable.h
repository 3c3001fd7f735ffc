#pragma once

#include <QByteArray>

// Sets an environment variable for the life of the object, then puts back what
// it was (or unsets it).
class TScopedVariable {
public:
    TScopedVariable(const char* name, const QByteArray& value)
        : FName(name), FOld(qgetenv(name)), FHad(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~TScopedVariable() {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }
    TScopedVariable(const TScopedVariable&) = delete;
    TScopedVariable& operator=(const TScopedVariable&) = delete;

private:
    const char* FName;
    QByteArray FOld;
    bool FHad;
};
