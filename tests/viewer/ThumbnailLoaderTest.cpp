#include "viewer/ThumbnailLoader.h"

#include "platform/rtl/Exceptions.h"
#include "tests/viewer/GatedThumbnailReader.h"

#include <gtest/gtest.h>
#include <map>
#include <new>

#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>

namespace ombrix {

namespace {

// A picture as wide as the number that names its file; "broken" cannot be read
// and "huge" runs out of memory.
QImage FakeThumbnail(const QString& fileName, int /*cellWidth*/) {
    if (fileName == QLatin1String("broken"))
        throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
    if (fileName == QLatin1String("huge"))
        throw std::bad_alloc();
    QImage picture(fileName.toInt(), 1, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// Items 0 to count - 1, whose files are named 1 to count.
std::vector<TThumbnailJob> Jobs(int count) {
    std::vector<TThumbnailJob> jobs;
    for (int index = 0; index < count; ++index)
        jobs.push_back({index, QString::number(index + 1)});
    return jobs;
}

class ThumbnailLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        FLoader.SetReader(FReader.Reader());
        FLoader.SetMaxThreads(1);
        FLoader.OnThumbnail = [this](int index, const TThumbnailResult& result) {
            FResults[index] = result;
            FDelivered.push_back(index);
        };
    }
    void TearDown() override {
        FReader.Open();
        TThumbnailLoader::Threads().waitForDone();
    }

    bool WaitUntilDone() {
        return QTest::qWaitFor([this] { return !FLoader.Busy(); }, ThumbnailWaitLimit);
    }

    GatedThumbnailReader FReader{FakeThumbnail};
    TThumbnailLoader FLoader;
    std::map<int, TThumbnailResult> FResults;
    // The items in the order their thumbnails came.
    std::vector<int> FDelivered;
};

TEST_F(ThumbnailLoaderTest, MakesTheJobsInTheirOrderWithTheWantedOnesFirst) {
    FLoader.Start(Jobs(10));
    ASSERT_TRUE(FReader.WaitForStart());
    EXPECT_TRUE(FLoader.Busy());
    // Waiting jobs move forward in the order asked for, a new one joins them, and
    // the one being made is not made again.
    FLoader.Prioritise({{7, "8"}, {3, "4"}, {12, "13"}, {0, "1"}});
    FReader.Open();
    ASSERT_TRUE(WaitUntilDone());
    EXPECT_EQ(FReader.Made(), QStringList({"1", "8", "4", "13", "2", "3", "5", "6", "7", "9", "10"}));
    ASSERT_EQ(FResults.size(), 11u);
    for (const auto& [index, result] : FResults) {
        ASSERT_TRUE(result) << index;
        EXPECT_EQ(result->width(), index + 1);
    }
}

TEST_F(ThumbnailLoaderTest, TellsUnreadablePicturesFromOtherFailures) {
    FReader.Open();
    FLoader.Start({{0, "broken"}, {1, "huge"}, {2, "5"}});
    ASSERT_TRUE(WaitUntilDone());
    ASSERT_EQ(FResults.size(), 3u);
    ASSERT_TRUE(FResults[0]);
    EXPECT_TRUE(FResults[0]->isNull());
    EXPECT_FALSE(FResults[1]);
    ASSERT_TRUE(FResults[2]);
    EXPECT_EQ(FResults[2]->width(), 5);
}

TEST_F(ThumbnailLoaderTest, AStoppedListingDeliversNothing) {
    FLoader.Start(Jobs(10));
    ASSERT_TRUE(FReader.WaitForStart());
    // The new listing has the same items for other files.
    FLoader.Start({{0, "100"}, {1, "101"}});
    FReader.Open();
    ASSERT_TRUE(WaitUntilDone());
    // The old listing's first file was being read; none of the others was.
    EXPECT_EQ(FReader.Made(), QStringList({"1", "100", "101"}));
    EXPECT_EQ(FDelivered, std::vector<int>({0, 1}));
    EXPECT_EQ(FResults[0]->width(), 100);
    EXPECT_EQ(FResults[1]->width(), 101);

    FLoader.Stop();
    EXPECT_FALSE(FLoader.Busy());
}

// Qt's painting hands parts of its work to Qt's global thread pool and waits for
// them: busy workers must leave that pool free.
TEST_F(ThumbnailLoaderTest, KeepsQtsGlobalThreadPoolFree) {
    QThreadPool& global = *QThreadPool::globalInstance();
    GatedThumbnailReader reader(FakeThumbnail, GatedThumbnailReader::TGate::EveryRead);
    TThumbnailLoader loader;
    loader.SetReader(reader.Reader());
    loader.SetMaxThreads(global.maxThreadCount());
    loader.Start(Jobs(2 * global.maxThreadCount()));
    ASSERT_TRUE(reader.WaitForStart());
    QSemaphore done;
    global.start([&done] { done.release(); });
    EXPECT_TRUE(done.tryAcquire(1, ThumbnailWaitLimit));
    reader.Open(2 * global.maxThreadCount());
    ASSERT_TRUE(QTest::qWaitFor([&loader] { return !loader.Busy(); }, ThumbnailWaitLimit));
}

TEST_F(ThumbnailLoaderTest, WorksOnEveryCoreUnlessTold) {
    TThumbnailLoader loader;
    EXPECT_EQ(loader.MaxThreads(), std::max(1, QThread::idealThreadCount()));
}

} // namespace

} // namespace ombrix
