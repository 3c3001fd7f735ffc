/*
 * Starts SANE with the scanner and ends it when the scanner is freed. Lists devices and opens the
 * chosen one, which sane_close closes when AcquireImage returns. Shows the device's settings
 * unless hidden, then scans on a worker thread while a modal progress dialog runs on the calling
 * thread. Acquire turns the Exceptions raised on the way into LastError; a cancel leaves neither
 * an image nor an error.
 */
#include "platform/scan/Scanner.h"

#include "platform/rtl/Format.h"
#include "platform/scan/ScanJob.h"
#include "platform/scan/ScanOptionsDialog.h"
#include "platform/scan/ScanProgressDialog.h"
#include "platform/scan/SourceDialog.h"

#include <sane/sane.h>

#include <QApplication>
#include <QThread>

namespace {

// Shows the busy cursor while SANE looks for devices, which may take a while.
class TScanBusyCursor {
public:
    // Override cursors stack, so the destructor undoes just this one, even when Sources throws.
    TScanBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TScanBusyCursor() { QApplication::restoreOverrideCursor(); }
};

using TOpenDevice = std::unique_ptr<void, decltype(&sane_close)>;

TOpenDevice OpenDevice(const QString& name) {
    SANE_Handle device = nullptr;
    CheckSane(sane_open(name.toUtf8().constData(), &device));
    return TOpenDevice(device, &sane_close);
}

QString SaneText(SANE_String_Const text) {
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

TScanner::TScanner() {
    SANE_Int version = 0;
    // FAvailable guards sane_exit, so SANE is ended only when it started.
    FAvailable = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
}

TScanner::~TScanner() {
    if (FAvailable)
        sane_exit();
}

std::vector<TScanSource> TScanner::Sources() const {
    if (!FAvailable)
        throw EScanError(SNoImageSource);
    TScanBusyCursor busy;
    const SANE_Device** devices = nullptr;
    // SANE_FALSE asks for network devices as well as local ones.
    CheckSane(sane_get_devices(&devices, SANE_FALSE));
    std::vector<TScanSource> sources;
    // The list ends with a null pointer; a null list gives no sources.
    for (const SANE_Device** device = devices; device && *device; ++device)
        sources.push_back({SaneText((*device)->name), SaneText((*device)->vendor), SaneText((*device)->model),
                           SaneText((*device)->type)});
    return sources;
}

bool TScanner::SelectImageSource(QWidget* parent) {
    TSourceDialog dialog(Sources(), FSourceName, parent);
    // An accepted dialog with nothing selected counts as a cancel and leaves FSourceName
    // unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.SourceName().isEmpty())
        return false;
    FSourceName = dialog.SourceName();
    return true;
}

std::unique_ptr<TBitmap> TScanner::Acquire(QWidget* parent) {
    // Cleared first, so LastError describes only this call.
    FLastError.clear();
    try {
        QImage image = AcquireImage(parent);
        if (image.isNull())
            return nullptr;
        return std::make_unique<TBitmap>(TBitmap::FromImage(image));
    } catch (const Exception& e) {
        FLastError = e.Message();
        return nullptr;
    }
}

// A null image when the user cancelled.
QImage TScanner::AcquireImage(QWidget* parent) {
    QString name = ChosenSource();
    TOpenDevice device = OpenDevice(name);
    // Cancelling the settings returns a null image, which Acquire reports with an empty error, the
    // same as a cancelled scan.
    if (!FHideUI) {
        TScanOptionsDialog settings(device.get(), name, parent);
        if (settings.exec() != QDialog::Accepted)
            return {};
    }
    return Scan(device.get(), parent);
}

QString TScanner::ChosenSource() const {
    if (!FSourceName.isEmpty())
        return FSourceName;
    // The first listed source is used but not stored, so each acquisition without a chosen source
    // lists the devices again.
    std::vector<TScanSource> sources = Sources();
    if (sources.empty())
        throw EScanError(SNoImageSource);
    return sources.front().Name;
}

QImage TScanner::Scan(void* device, QWidget* parent) {
    TScanProgressDialog progress(parent);
    // The callback runs on the worker thread, so the percent is copied and queued to the dialog's
    // thread.
    TScanJob job(device, [&progress](int percent) {
        QMetaObject::invokeMethod(
            &progress, [&progress, percent] { progress.SetProgress(percent); }, Qt::QueuedConnection);
    });
    progress.OnCancel = [&job] { job.Cancel(); };
    std::unique_ptr<QThread> worker(QThread::create([&job] { job.Run(); }));
    // Queued to this thread: a scan that ends before the dialog shows still
    // closes it.
    QObject::connect(worker.get(), &QThread::finished, &progress, [&progress] { progress.Finish(); });
    worker->start();
    // The dialog takes a cancel until it closes, on this thread, so a cancel the
    // user saw taken leaves no image even when the device had sent all of it.
    progress.exec();
    // Cancelling when the thread has not finished makes the wait below end at the device's next
    // answer.
    if (!worker->isFinished())
        job.Cancel();
    // The job and the dialog live in this frame and the thread uses them by reference, so the
    // thread must end before they do.
    worker->wait();
    if (!job.Error().isEmpty())
        throw EScanError(job.Error());
    return job.Image();
}
