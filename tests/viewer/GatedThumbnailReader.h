#pragma once

#include "viewer/ThumbnailLoader.h"

#include <atomic>
#include <mutex>

#include <QSemaphore>
#include <QStringList>

namespace ombrix {

// How long the viewer's tests wait for thumbnails before they give up, in
// milliseconds.
inline constexpr int ThumbnailWaitLimit = 30000;

// A thumbnail reader for the tests: it reads with the reader it is given, notes
// the names of the files it has made in the order it made them, and holds reads
// at a gate, so that a test can change the listing, the queue or the window while
// a picture is being read.
class GatedThumbnailReader {
public:
    enum class TGate {
        FirstRead, // only the first read waits at the gate
        EveryRead  // every read waits for a pass of its own
    };

    explicit GatedThumbnailReader(TThumbnailLoader::TReader inner, TGate gate = TGate::FirstRead);

    TThumbnailLoader::TReader Reader();
    // Waits until a read has reached the gate; false when none did in time.
    bool WaitForStart();
    // Lets reads reads pass the gate.
    void Open(int reads = 1);
    QStringList Made();

private:
    TThumbnailLoader::TReader FInner;
    TGate FGateKind;
    std::atomic<bool> FFirst = true;
    QSemaphore FStarted;
    QSemaphore FGate;
    std::mutex FMutex;
    QStringList FMade;
};

} // namespace ombrix
