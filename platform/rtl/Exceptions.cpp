/*
 * Builds exception messages: each Exception also keeps its text as UTF-8 for what(), and file
 * errors add the system's reason.
 */
#include "platform/rtl/Exceptions.h"

#include "platform/rtl/Format.h"

#include <cstring>
#include <utility>

// FMessage is declared before FUtf8, so it is already set when FUtf8 is made from it.
Exception::Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}

void Abort() {
    throw EAbort(QString::fromUtf8(SOperationAborted));
}

QString FileErrorMessage(const char* format, const QString& fileName, int error) {
    return Format(format, {fileName}) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}
