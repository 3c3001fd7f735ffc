#pragma once

#include "platform/ini/CustomIniFile.h"
#include "tests/support/DiskFull.h"

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

inline QString Str(const char* text) {
    return QString::fromUtf8(text);
}

inline QStringList Strs(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list.append(Str(text));
    return list;
}

// Both kinds of INI file on one file name, so each behaviour is checked for both.
enum class TIniKind { File, Memory };
inline constexpr TIniKind AllIniKinds[] = {TIniKind::File, TIniKind::Memory};

const char* KindName(TIniKind kind);
std::unique_ptr<TCustomIniFile> OpenIni(TIniKind kind, const QString& fileName);
