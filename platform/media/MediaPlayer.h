#pragma once

#include "platform/rtl/Exceptions.h"

#include <memory>

#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

BREVANTO_EXCEPTION(EMCIDeviceError, Exception);
inline constexpr const char* SMediaNotOpened = "Cannot open the media file %s";
inline constexpr const char* SMediaNotOpen = "No media file is open";

// A media player without controls of its own: it opens one sound or video file
// and plays it through Qt Multimedia (sound only; a video's picture is not shown).
// The player keeps the last file it opened until another one is opened.
class TMediaPlayer : public QObject {
    Q_OBJECT

public:
    explicit TMediaPlayer(QObject* parent = nullptr);
    ~TMediaPlayer() override;

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& fileName) { FFileName = fileName; }
    bool IsOpen() const { return FOpen; }
    bool Playing() const;

    // Opens FileName. Raises EMCIDeviceError when the file does not exist or the
    // player refuses it.
    void Open();
    // Plays the open file from the start; a failure while playing closes the
    // player. Raises EMCIDeviceError when no file is open.
    void Play();
    // Stops playing; nothing when nothing plays.
    void Stop();
    // Stops and lets go of the file.
    void Close();

private:
    void MakePlayer();

    QString FFileName;
    bool FOpen = false;
    // Made when the first file is opened: most listings never play anything.
    std::unique_ptr<QMediaPlayer> FPlayer;
    std::unique_ptr<QAudioOutput> FAudioOutput;
};
