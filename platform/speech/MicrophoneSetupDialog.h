#pragma once

#include "platform/speech/AudioSource.h"

#include <functional>
#include <memory>

#include <QByteArray>
#include <QDialog>

class QComboBox;
class QProgressBar;

// The microphone set-up: the user picks the input device and sees how loud it
// hears them on a level meter, live, while the dialog is shown.
class TMicrophoneSetupDialog : public QDialog {
    Q_OBJECT

public:
    // Makes the source of a device (its QAudioDevice id; empty for the default).
    using TSourceFactory = std::function<std::unique_ptr<TAudioSource>(const QByteArray& device)>;

    TMicrophoneSetupDialog(TSourceFactory makeSource, const QByteArray& device, QWidget* parent);
    ~TMicrophoneSetupDialog() override;

    // The chosen device's id; empty for the default input.
    QByteArray SelectedDevice() const;

    QComboBox* Device;
    QProgressBar* Level;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FillDevices(const QByteArray& device);
    void Listen();
    void ShowLevel(const TAudioSource::TSamples& samples);

    TSourceFactory FMakeSource;
    std::unique_ptr<TAudioSource> FSource;
};
