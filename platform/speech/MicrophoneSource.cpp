/*
 * Reads an input device through Qt Multimedia and hands 16 kHz mono samples to a handler. Start
 * picks the device by id and asks for the recognizer's format, or takes the device's own. It then
 * connects the stream's readyRead to ReadAvailable, which passes each piece through the converter
 * made for that Start. Stop tears all of it down, and both Start and the destructor call it first.
 */
#include "platform/speech/MicrophoneSource.h"

#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"
#include "platform/speech/ChantSR.h"

#include <utility>

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>

namespace {

QAudioDevice InputDevice(const QByteArray& id) {
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    for (const QAudioDevice& device : inputs)
        if (device.id() == id)
            return device;
    // An id that no input has, such as a device unplugged since it was chosen, gives the default
    // input.
    return QMediaDevices::defaultAudioInput();
}

// What the recognizer wants, or what the device gives when it cannot.
QAudioFormat InputFormat(const QAudioDevice& device) {
    QAudioFormat format;
    format.setSampleRate(TAudioSource::SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return device.isFormatSupported(format) ? format : device.preferredFormat();
}

} // namespace

TMicrophoneSource::TMicrophoneSource(QByteArray device) : FDevice(std::move(device)) {}

TMicrophoneSource::~TMicrophoneSource() {
    Stop();
}

bool TMicrophoneSource::Available() const {
    return !QMediaDevices::audioInputs().isEmpty();
}

void TMicrophoneSource::Start(TSamplesHandler onSamples) {
    Stop();
    const QAudioDevice device = InputDevice(FDevice);
    const QAudioFormat format = InputFormat(device);
    FOnSamples = std::move(onSamples);
    // A new converter per Start, so no partial frame or position carries over from an earlier
    // recording.
    FConverter = std::make_unique<TAudioConverter>(format);
    FInput = std::make_unique<QAudioSource>(device, format);
    FStream = FInput->start();
    if (!FStream) {
        Stop();
        throw ESpeechError(Format(SSpeechMicrophoneNotOpened, {device.description()}));
    }
    // The connection's context is FInput, so the connection goes away when Stop resets the input.
    QObject::connect(FStream, &QIODevice::readyRead, FInput.get(),
                     [this] { RunEventHandler(FInput.get(), [this] { ReadAvailable(); }); });
}

void TMicrophoneSource::ReadAvailable() {
    const QByteArray data = FStream->readAll();
    const TSamples samples = FConverter->Convert(data.constData(), data.size());
    // A piece shorter than a frame gives no samples, and the handler is not called then.
    if (!samples.empty())
        FOnSamples(samples);
}

void TMicrophoneSource::Stop() {
    if (FInput)
        FInput->stop();
    FStream = nullptr;
    FInput.reset();
    FConverter.reset();
    FOnSamples = nullptr;
}
