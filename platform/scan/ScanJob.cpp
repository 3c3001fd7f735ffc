/*
 * Run calls ScanImage, which for each frame calls sane_start and reads the parameters. ReadFrame
 * then reads the frame's bytes in 64 KiB chunks, and TSaneImage assembles them until the device
 * marks the last frame. The outcome lands in FImage or FError, and sane_cancel follows in every
 * case. The FCancelled flag is checked after each start and before each read. A cancel unwinds as
 * TScanCancelled and leaves a null image without an error.
 */
#include "platform/scan/ScanJob.h"

#include "platform/scan/SaneImage.h"
#include "platform/scan/ScanErrors.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// A cancelled scan ends here.
struct TScanCancelled {};

// How many frames an image of the frame's format has.
int FramesOf(const SANE_Parameters& parameters) {
    int format = SaneFrameFormat(parameters);
    bool band = format == SANE_FRAME_RED || format == SANE_FRAME_GREEN || format == SANE_FRAME_BLUE;
    return band ? 3 : 1;
}

} // namespace

TScanJob::TScanJob(SANE_Handle device, TProgress progress)
    : FDevice(device), FProgress(std::move(progress)) {}

void TScanJob::Run() {
    try {
        FImage = ScanImage();
    } catch (const TScanCancelled&) {
        // A cancelled scan leaves FError as it was and FImage null.
        FImage = QImage();
    } catch (const Exception& e) {
        FError = e.Message();
    } catch (const std::exception& e) {
        FError = QString::fromLocal8Bit(e.what());
    }
    // Ends the scan in every case, as the device expects after its last frame.
    sane_cancel(FDevice);
}

QImage TScanJob::ScanImage() {
    TSaneImage image;
    for (int frame = 0;; ++frame) {
        SANE_Status status = sane_start(FDevice);
        // The flag is checked after sane_start returns, so a cancel made during the start is
        // honoured there.
        if (status == SANE_STATUS_CANCELLED || FCancelled)
            throw TScanCancelled();
        CheckSane(status);
        SANE_Parameters parameters;
        CheckSane(sane_get_parameters(FDevice, &parameters));
        image.AddFrame(parameters, ReadFrame(parameters, frame));
        if (parameters.last_frame)
            break;
        // A colour image has at most three bands, so a third frame that is not marked last is
        // refused.
        if (frame == 2)
            throw EScanError(SUnreadableFrame);
    }
    return image.Image();
}

QByteArray TScanJob::ReadFrame(const SANE_Parameters& parameters, int frame) {
    QByteArray data;
    std::array<SANE_Byte, 65536> buffer;
    for (;;) {
        if (FCancelled)
            throw TScanCancelled();
        SANE_Int length = 0;
        SANE_Status status = sane_read(FDevice, buffer.data(), SANE_Int(buffer.size()), &length);
        if (status == SANE_STATUS_EOF)
            return data;
        if (status == SANE_STATUS_CANCELLED)
            throw TScanCancelled();
        CheckSane(status);
        // The cap is checked before appending, so the buffer never grows past MaxSaneImageBytes.
        if (data.size() + length > MaxSaneImageBytes)
            throw EScanError(SImageTooLarge);
        data.append(reinterpret_cast<const char*>(buffer.data()), length);
        ReportProgress(data.size(), parameters, frame);
    }
}

void TScanJob::ReportProgress(qint64 done, const SANE_Parameters& parameters, int frame) {
    if (!FProgress)
        return;
    qint64 frameBytes = qint64(parameters.bytes_per_line) * parameters.lines;
    // Unknown lines make -1, a progress with no known end.
    if (parameters.lines <= 0 || frameBytes <= 0) {
        FProgress(-1);
        return;
    }
    int frames = FramesOf(parameters);
    // Each band counts as one part of the whole. Band 1 of 3 with 500 of 1000 bytes read gives
    // (1000 + 500) × 100 / 3000 = 50.
    qint64 percent = (qint64(frame) * frameBytes + std::min(done, frameBytes)) * 100 / (frames * frameBytes);
    FProgress(int(percent));
}
