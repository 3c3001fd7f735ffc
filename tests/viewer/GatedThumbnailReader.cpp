/*
 * Wraps a thumbnail reader so that reads block on a semaphore gate until the test opens it, and
 * records each file read under a mutex. The reader releases FStarted before it waits on FGate;
 * WaitForStart and Open are the test's side of that handshake.
 */
#include "tests/viewer/GatedThumbnailReader.h"

#include <QFileInfo>

namespace ombrix {

GatedThumbnailReader::GatedThumbnailReader(TThumbnailLoader::TReader inner, TGate gate)
    : FInner(std::move(inner)), FGateKind(gate) {}

TThumbnailLoader::TReader GatedThumbnailReader::Reader() {
    return [this](const QString& fileName, int cellWidth) {
        // Short-circuit: in EveryRead mode FFirst is never touched, and in FirstRead mode the
        // exchange lets only the first read that reaches it wait.
        if (FGateKind == TGate::EveryRead || FFirst.exchange(false)) {
            FStarted.release();
            FGate.acquire();
        }
        QImage picture = FInner(fileName, cellWidth);
        const std::lock_guard lock(FMutex);
        FMade.append(QFileInfo(fileName).fileName());
        return picture;
    };
}

bool GatedThumbnailReader::WaitForStart() {
    return FStarted.tryAcquire(1, ThumbnailWaitLimit);
}

void GatedThumbnailReader::Open(int reads) {
    FGate.release(reads);
}

QStringList GatedThumbnailReader::Made() {
    const std::lock_guard lock(FMutex);
    return FMade;
}

} // namespace ombrix
