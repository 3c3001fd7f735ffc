#pragma once

#include <atomic>
#include <functional>
#include <sane/sane.h>

#include <QImage>
#include <QString>

// One scan on an open SANE device: every frame of one image, read until the
// device says it is complete. Run blocks while the device works, so it runs on a
// thread of its own; Cancel may be called from any thread and stops the device at
// its next answer. A cancel is final whenever it comes: one that comes after the
// device has sent the whole image (while Run ends, or after) still leaves no image.
class TScanJob {
public:
    // Tells how far the scan is, in percent of the image (-1 while the size is
    // unknown); called on the scanning thread.
    using TProgress = std::function<void(int percent)>;

    TScanJob(SANE_Handle device, TProgress progress);

    void Run();
    void Cancel() { FCancelled = true; }

    // After Run: the image, a null one when the scan failed or was cancelled.
    QImage Image() const { return FCancelled ? QImage() : FImage; }
    // After Run: why it failed; empty when it succeeded or was cancelled.
    QString Error() const { return FCancelled ? QString() : FError; }
    bool Cancelled() const { return FCancelled; }

private:
    QImage ScanImage();
    QByteArray ReadFrame(const SANE_Parameters& parameters, int frame);
    void ReportProgress(qint64 done, const SANE_Parameters& parameters, int frame);

    SANE_Handle FDevice;
    TProgress FProgress;
    std::atomic<bool> FCancelled = false;
    QImage FImage;
    QString FError;
};
