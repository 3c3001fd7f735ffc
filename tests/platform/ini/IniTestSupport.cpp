/*
 * Maps each TIniKind to the INI class that OpenIni opens and to the class name that KindName gives
 * for SCOPED_TRACE, so loops over AllIniKinds check both classes.
 */
#include "tests/platform/ini/IniTestSupport.h"

#include "platform/ini/IniFile.h"
#include "platform/ini/MemIniFile.h"

const char* KindName(TIniKind kind) {
    return kind == TIniKind::File ? "TIniFile" : "TMemIniFile";
}

std::unique_ptr<TCustomIniFile> OpenIni(TIniKind kind, const QString& fileName) {
    if (kind == TIniKind::File)
        return std::make_unique<TIniFile>(fileName);
    return std::make_unique<TMemIniFile>(fileName);
}
