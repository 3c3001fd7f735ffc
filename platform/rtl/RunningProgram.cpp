/*
 * The path is read from the /proc/self/exe link.
 */
#include "platform/rtl/RunningProgram.h"

#include <QFile>

QString RunningExecutablePath() {
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}
