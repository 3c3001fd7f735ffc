#include "viewer/ThumbnailLoader.h"

#include "platform/rtl/Exceptions.h"
#include "viewer/PictureFiles.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <unordered_map>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QThreadPool>

namespace ombrix {

// What the loader shares with its workers. A worker keeps it alive while it
// reads, so a loader that goes does not wait for it; Receiver tells the worker
// whether there is still someone to hand its thumbnail to.
struct TThumbnailLoader::TState {
    std::mutex Mutex;
    TThumbnailLoader* Receiver = nullptr;
    uint64_t Listing = 0;
    std::deque<TThumbnailJob> Waiting;
    int CellWidth = 1;
    int Workers = 0;
    int MaxWorkers = 1;
    TReader Reader;
};

namespace {

TThumbnailResult MakeThumbnail(const TThumbnailLoader::TReader& reader, const QString& fileName,
                               int cellWidth) {
    try {
        return reader(fileName, cellWidth);
    } catch (const EInvalidGraphic&) {
        return QImage();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

TThumbnailLoader::TThumbnailLoader() : FState(std::make_shared<TState>()) {
    FState->Receiver = this;
    FState->MaxWorkers = std::max(1, QThread::idealThreadCount());
    FState->Reader = ReadThumbnail;
}

TThumbnailLoader::~TThumbnailLoader() {
    // Once Receiver is cleared no worker posts to this object any more; what was
    // posted before goes with it.
    const std::lock_guard lock(FState->Mutex);
    FState->Receiver = nullptr;
    FState->Waiting.clear();
}

void TThumbnailLoader::SetReader(TReader reader) {
    const std::lock_guard lock(FState->Mutex);
    FState->Reader = std::move(reader);
}

int TThumbnailLoader::MaxThreads() const {
    const std::lock_guard lock(FState->Mutex);
    return FState->MaxWorkers;
}

void TThumbnailLoader::SetMaxThreads(int threads) {
    {
        const std::lock_guard lock(FState->Mutex);
        FState->MaxWorkers = std::max(1, threads);
    }
    StartWorkers();
}

void TThumbnailLoader::SetCellWidth(int cellWidth) {
    const std::lock_guard lock(FState->Mutex);
    FState->CellWidth = std::max(1, cellWidth);
}

void TThumbnailLoader::Start(std::vector<TThumbnailJob> jobs) {
    Stop();
    for (const TThumbnailJob& job : jobs)
        FOutstanding.insert(job.Index);
    {
        const std::lock_guard lock(FState->Mutex);
        FState->Waiting.assign(std::make_move_iterator(jobs.begin()), std::make_move_iterator(jobs.end()));
    }
    StartWorkers();
}

void TThumbnailLoader::Stop() {
    FOutstanding.clear();
    const std::lock_guard lock(FState->Mutex);
    FListing = ++FState->Listing;
    FState->Waiting.clear();
}

void TThumbnailLoader::Prioritise(const std::vector<TThumbnailJob>& jobs) {
    if (jobs.empty())
        return;
    std::unordered_map<int, std::size_t> rank;
    std::vector<TThumbnailJob> added;
    for (const TThumbnailJob& job : jobs) {
        rank.emplace(job.Index, rank.size());
        if (FOutstanding.insert(job.Index).second)
            added.push_back(job);
    }
    {
        const std::lock_guard lock(FState->Mutex);
        std::deque<TThumbnailJob>& waiting = FState->Waiting;
        waiting.insert(waiting.end(), added.begin(), added.end());
        // The wanted jobs to the front, in the order asked for; the rest keep theirs.
        const auto wanted = [&rank](const TThumbnailJob& job) { return rank.count(job.Index) != 0; };
        const auto rest = std::stable_partition(waiting.begin(), waiting.end(), wanted);
        std::sort(waiting.begin(), rest, [&rank](const TThumbnailJob& a, const TThumbnailJob& b) {
            return rank.at(a.Index) < rank.at(b.Index);
        });
    }
    StartWorkers();
}

QThreadPool& TThumbnailLoader::Threads() {
    static QThreadPool threads;
    static const bool waitedForAtExit = [] {
        qAddPostRoutine([] { threads.waitForDone(); });
        return true;
    }();
    (void)waitedForAtExit;
    return threads;
}

void TThumbnailLoader::StartWorkers() {
    std::size_t starting = 0;
    {
        const std::lock_guard lock(FState->Mutex);
        const auto idle = static_cast<std::size_t>(std::max(0, FState->MaxWorkers - FState->Workers));
        starting = std::min(FState->Waiting.size(), idle);
        FState->Workers += static_cast<int>(starting);
    }
    for (std::size_t i = 0; i < starting; ++i)
        Threads().start([state = FState] { Work(state); });
}

// A worker: takes the first waiting job until none is left, and hands each
// thumbnail to the loader when the loader and the job's listing are still there.
void TThumbnailLoader::Work(const std::shared_ptr<TState>& state) {
    for (;;) {
        TThumbnailJob job;
        uint64_t listing = 0;
        int cellWidth = 0;
        TReader reader;
        {
            const std::lock_guard lock(state->Mutex);
            if (state->Waiting.empty() || state->Receiver == nullptr) {
                --state->Workers;
                return;
            }
            job = std::move(state->Waiting.front());
            state->Waiting.pop_front();
            listing = state->Listing;
            cellWidth = state->CellWidth;
            reader = state->Reader;
        }
        TThumbnailResult result = MakeThumbnail(reader, job.FileName, cellWidth);
        const std::lock_guard lock(state->Mutex);
        if (state->Receiver == nullptr || listing != state->Listing)
            continue;
        TThumbnailLoader* loader = state->Receiver;
        QMetaObject::invokeMethod(
            loader,
            [loader, listing, index = job.Index, result = std::move(result)] {
                loader->Deliver(listing, index, result);
            },
            Qt::QueuedConnection);
    }
}

void TThumbnailLoader::Deliver(uint64_t listing, int index, const TThumbnailResult& result) {
    // Posted before the listing was stopped.
    if (listing != FListing || FOutstanding.erase(index) == 0)
        return;
    if (OnThumbnail)
        OnThumbnail(index, result);
}

} // namespace ombrix
