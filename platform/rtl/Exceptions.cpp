#include "platform/rtl/Exceptions.h"

#include <utility>

Exception::Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}

void Abort() {
    throw EAbort(QString::fromUtf8(SOperationAborted));
}
