#include "platform/scan/ScanJob.h"

#include "tests/platform/scan/SaneBackendTest.h"

#include <gtest/gtest.h>
#include <sane/sane.h>

namespace {

class ScanJobTest : public SaneBackendTest {};

// SANE's test backend stops its reader thread asynchronously, wherever it is; one
// stopped while it sets up, or while it writes (it then reports the broken pipe,
// which allocates), may leave the process's allocator locked. So the device is
// never cancelled before it sends, and it pauses between its writes.
enum class TCancelMoment { AtTheFirstBytes, AtTheLastBytes, AfterTheScan };

struct CancelCase {
    const char* Name;
    TCancelMoment Moment;
    int Reports; // progress reports the job gives; -1 for as many as the device needs
    bool WholeImageSent;
};

TEST_F(ScanJobTest, ACancelLeavesNoImageWheneverItComes) {
    // 100 x 1000 pixels, 100,000 bytes: the backend writes 64 KiB, pauses 100 ms
    // and writes the rest, so the device is still sending when the first bytes
    // arrive.
    auto scanner = NewScanner({{"br_y", "100"}, {"read-delay", "true"}, {"read-delay-duration", "100000"}});
    SANE_Handle device = nullptr;
    ASSERT_EQ(sane_open("test:0", &device), SANE_STATUS_GOOD);
    const CancelCase cases[] = {
        {"at the first bytes", TCancelMoment::AtTheFirstBytes, 1, false},
        {"at the last bytes", TCancelMoment::AtTheLastBytes, -1, true},
        {"after the scan", TCancelMoment::AfterTheScan, -1, true},
    };
    for (const CancelCase& c : cases) {
        int reports = 0;
        int lastPercent = 0;
        TScanJob job(device, [&](int percent) {
            ++reports;
            lastPercent = percent;
            if ((c.Moment == TCancelMoment::AtTheFirstBytes && reports == 1) ||
                (c.Moment == TCancelMoment::AtTheLastBytes && percent == 100))
                job.Cancel();
        });
        job.Run();
        if (c.Moment == TCancelMoment::AfterTheScan)
            job.Cancel();
        EXPECT_TRUE(job.Image().isNull()) << c.Name;
        EXPECT_EQ(job.Error(), "") << c.Name;
        EXPECT_TRUE(job.Cancelled()) << c.Name;
        if (c.Reports >= 0) {
            EXPECT_EQ(reports, c.Reports) << c.Name;
        }
        EXPECT_EQ(lastPercent == 100, c.WholeImageSent) << c.Name;

        // The device was stopped and scans the next image whole.
        TScanJob next(device, {});
        next.Run();
        EXPECT_EQ(next.Image().size(), QSize(100, 1000)) << c.Name << ": " << next.Error().toStdString();
        EXPECT_FALSE(next.Cancelled()) << c.Name;
    }
    sane_close(device);
}

} // namespace
