/*
 * Wraps a Qt media player and its audio output behind open, play, stop and close calls, keyed on a
 * file name set beforehand. The Qt objects are made on the first Open and reused afterwards. FOpen
 * records whether a source is loaded, and Play refuses to run without it. A player error closes
 * the player through the event boundary.
 */
#include "platform/media/MediaPlayer.h"

#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

TMediaPlayer::TMediaPlayer(QObject* parent) : QObject(parent) {}

TMediaPlayer::~TMediaPlayer() = default;

// Only the first call creates the pair; later opens reuse it.
void TMediaPlayer::MakePlayer() {
    if (FPlayer)
        return;
    FAudioOutput = std::make_unique<QAudioOutput>();
    FPlayer = std::make_unique<QMediaPlayer>();
    FPlayer->setAudioOutput(FAudioOutput.get());
    connect(FPlayer.get(), &QMediaPlayer::errorOccurred, this,
            [this] { RunEventHandler(this, [this] { Close(); }); });
}

bool TMediaPlayer::Playing() const {
    return FPlayer && FPlayer->playbackState() == QMediaPlayer::PlayingState;
}

void TMediaPlayer::Open() {
    Close();
    QFileInfo file(FFileName);
    if (!file.isFile())
        throw EMCIDeviceError(Format(SMediaNotOpened, {FFileName}));
    MakePlayer();
    FPlayer->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    // The source is cleared on failure, and Close at the start has already left FOpen false.
    if (FPlayer->error() != QMediaPlayer::NoError) {
        FPlayer->setSource(QUrl());
        throw EMCIDeviceError(Format(SMediaNotOpened, {FFileName}));
    }
    FOpen = true;
}

void TMediaPlayer::Play() {
    if (!FOpen)
        throw EMCIDeviceError(QString::fromUtf8(SMediaNotOpen));
    // Rewinding first makes every Play start from the beginning, even after a stop midway.
    FPlayer->setPosition(0);
    FPlayer->play();
}

void TMediaPlayer::Stop() {
    if (FPlayer)
        FPlayer->stop();
}

void TMediaPlayer::Close() {
    if (FPlayer) {
        FPlayer->stop();
        FPlayer->setSource(QUrl());
    }
    FOpen = false;
}
