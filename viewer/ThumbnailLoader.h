#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include <QImage>
#include <QObject>
#include <QString>

class QThreadPool;

namespace ombrix {

// A thumbnail to make: the list item it is for and its file.
struct TThumbnailJob {
    int Index = -1;
    QString FileName;
};

// A made thumbnail; a null image for a picture that cannot be read; nothing when
// making it failed otherwise (out of memory), so that the window tries itself.
using TThumbnailResult = std::optional<QImage>;

// Makes the thumbnails of a listing in the background, on every core: a few
// workers on a thread pool of the loaders' own (Threads) take the files one after
// the other from a queue. The files the window asks for first (those it shows) go to the front of
// the queue; the rest follow in the order of the listing. Each thumbnail comes
// back through OnThumbnail on the loader's own thread, and only while its listing
// is the current one: work of a listing that was stopped is dropped, and what a
// worker is still reading for it is thrown away when it is done.
//
// The loader never waits for its workers: when it goes, the queue is emptied and
// what is being read is let go, so closing the window never waits for a large
// picture.
class TThumbnailLoader : public QObject {
    Q_OBJECT

public:
    // Reads the thumbnail of a file for a cell cellWidth wide, raising
    // EInvalidGraphic for a picture it cannot read (as ReadThumbnail does). Runs
    // on the workers' threads.
    using TReader = std::function<QImage(const QString& fileName, int cellWidth)>;
    using TThumbnailEvent = std::function<void(int index, const TThumbnailResult& result)>;

    TThumbnailLoader();
    ~TThumbnailLoader() override;

    // What reads the thumbnails: ReadThumbnail unless a test puts its own here.
    void SetReader(TReader reader);
    // How many files are read at once: one per core unless set.
    int MaxThreads() const;
    void SetMaxThreads(int threads);
    // The width of the cells the thumbnails are made for; a file takes the width
    // of the moment its reading starts.
    void SetCellWidth(int cellWidth);

    // Starts a new listing whose files are jobs, made in this order; the work of
    // the listing before is dropped.
    void Start(std::vector<TThumbnailJob> jobs);
    // Drops the work of the current listing.
    void Stop();
    // Moves jobs to the front of the queue, in this order: those that are waiting,
    // and those that are not wanted yet. A job being made stays as it is.
    void Prioritise(const std::vector<TThumbnailJob>& jobs);
    // Thumbnails of the current listing are still to come.
    bool Busy() const { return !FOutstanding.empty(); }

    // The threads every loader reads on. Not Qt's global pool: Qt's painting hands
    // parts of large fills and scalings to that pool and waits for them, so
    // workers that kept it busy would hold up every paint of the window. The end
    // of the application waits for the pictures still being read.
    static QThreadPool& Threads();

    // A thumbnail of the current listing is made.
    TThumbnailEvent OnThumbnail;

private:
    struct TState;

    void Deliver(uint64_t listing, int index, const TThumbnailResult& result);
    // Runs workers, up to MaxThreads, while jobs are waiting.
    void StartWorkers();
    static void Work(const std::shared_ptr<TState>& state);

    std::shared_ptr<TState> FState;
    // The current listing and its jobs that have not come back yet.
    uint64_t FListing = 0;
    std::unordered_set<int> FOutstanding;
};

} // namespace ombrix
