/*
 * A dialog that lets the user choose an audio input and watch a live level meter for it. The
 * constructor fills the device list before connecting the list's change signal, so only showing
 * the dialog, or a later change of choice, starts listening. Each time, Listen replaces the
 * running source with a new one from the factory, and that source's samples set the bar. Hiding
 * the dialog stops and drops the source. SelectedDevice reads the device id stored as the chosen
 * item's data.
 */
#include "platform/speech/MicrophoneSetupDialog.h"

#include "platform/rtl/EventBoundary.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QAudioDevice>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QProgressBar>
#include <QVBoxLayout>

TMicrophoneSetupDialog::TMicrophoneSetupDialog(TSourceFactory makeSource, const QByteArray& device,
                                               QWidget* parent)
    : QDialog(parent), Device(new QComboBox(this)), Level(new QProgressBar(this)),
      FMakeSource(std::move(makeSource)) {
    setWindowTitle(tr("Set Up Microphone"));
    auto* hint =
        new QLabel(tr("Choose the microphone and speak into it: the bar shows how loud it hears you. "
                      "Speak at the volume you will dictate with; the bar should rise to about "
                      "the middle."),
                   this);
    hint->setWordWrap(true);
    Level->setRange(0, 100);
    Level->setValue(0);
    Level->setTextVisible(false);
    auto* form = new QFormLayout;
    form->addRow(tr("&Microphone:"), Device);
    form->addRow(tr("Level:"), Level);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(form);
    layout->addWidget(buttons);
    FillDevices(device);
    // A change made while the dialog is hidden starts no source; showEvent listens when the dialog
    // appears.
    connect(Device, &QComboBox::currentIndexChanged, this, [this] {
        RunEventHandler(this, [this] {
            if (isVisible())
                Listen();
        });
    });
}

TMicrophoneSetupDialog::~TMicrophoneSetupDialog() = default;

void TMicrophoneSetupDialog::FillDevices(const QByteArray& device) {
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    for (const QAudioDevice& input : inputs)
        Device->addItem(input.description(), input.id());
    const int chosen = Device->findData(device);
    const int fallback = Device->findData(QMediaDevices::defaultAudioInput().id());
    // A saved device that is no longer listed falls back to the default input's item. If that is
    // missing too, index -1 leaves nothing chosen and SelectedDevice empty.
    Device->setCurrentIndex(chosen >= 0 ? chosen : fallback);
}

QByteArray TMicrophoneSetupDialog::SelectedDevice() const {
    return Device->currentData().toByteArray();
}

void TMicrophoneSetupDialog::Listen() {
    // The old source is stopped first, so only one device is open and the old handler no longer
    // moves the bar.
    if (FSource)
        FSource->Stop();
    Level->setValue(0);
    FSource = FMakeSource(SelectedDevice());
    FSource->Start([this](const TAudioSource::TSamples& samples) { ShowLevel(samples); });
}

// The loudest sample of the piece, as a share of full scale.
void TMicrophoneSetupDialog::ShowLevel(const TAudioSource::TSamples& samples) {
    int peak = 0;
    // The sample is widened to int so that the magnitude of -32768 fits.
    for (std::int16_t sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    // A peak of 16384 shows 50, and 32768 shows 100.
    Level->setValue(peak * 100 / 32768);
}

void TMicrophoneSetupDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RunEventHandler(this, [this] { Listen(); });
}

void TMicrophoneSetupDialog::hideEvent(QHideEvent* event) {
    // The source is stopped before the dialog hides, so no samples reach the meter afterwards.
    if (FSource)
        FSource->Stop();
    FSource.reset();
    QDialog::hideEvent(event);
}
