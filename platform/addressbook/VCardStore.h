#pragma once

#include "platform/addressbook/VCard.h"

#include <functional>
#include <vector>

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// Why a location could not be read: clauses for a message that names it.
inline constexpr const char* SVCardLocationMissing = "it does not exist";
inline constexpr const char* SVCardNotAFile = "it is neither a file nor a folder";
inline constexpr const char* SVCardFileTooLarge = "it is larger than 64 MB, more than an address book holds";
inline constexpr const char* SVCardNoPermission = "you have no permission to read it";
inline constexpr const char* SVCardFolderNotListed = "the files of the folder cannot be listed";

// An address book kept as vCards: one .vcf file, or a folder whose .vcf files
// (any case of the extension, not in sub-folders) each hold one or more cards.
// The store reads the location when it is set and watches it: after a change on
// disk has settled it reads the cards again and, when what the files hold
// differs from the last reading, raises OnChange (inside the event boundary,
// platform/rtl/EventBoundary.h). Saves that replace the file
// (write a new file, rename it over the old) are followed as well.
class TVCardStore : public QObject {
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    // Files larger than this are not read (they are no address book).
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    // What one reading of a location gives.
    struct TReading {
        // A readable file, or a folder that could be listed.
        bool Readable = false;
        // Why the location could not be read ("it does not exist", ...): a
        // clause for a message; empty when it was read.
        QString Error;
        std::vector<TVCard> Cards;
        QByteArray Fingerprint;
        // The files read.
        QStringList Files;
        // The .vcf files of a folder that could not be read.
        int UnreadFiles = 0;
    };

    explicit TVCardStore(QObject* parent = nullptr);
    ~TVCardStore() override;

    const QString& Location() const { return FLocation; }
    // Reads the .vcf file or folder and watches it; empty: no address book.
    // Raises nothing: a location that cannot be read gives no cards.
    void SetLocation(const QString& location);

    // Whether the location could be read at the last reading: a readable file,
    // or a folder that could be listed (its unreadable files are skipped).
    bool Readable() const { return FReadable; }
    // Why it could not be read (TReading::Error); empty when it was.
    const QString& ReadError() const { return FReadError; }
    // The .vcf files of a folder that could not be read at the last reading.
    int UnreadFiles() const { return FUnreadFiles; }
    // The cards of the last reading, in file order (a folder's files by name).
    const std::vector<TVCard>& Cards() const { return FCards; }
    // Reads the location again now; answers whether the cards' source changed
    // since the reading before.
    bool Reload();

    // Milliseconds between a change notice and the reading, so that the notices
    // of one save arrive before the store reads (100 at first).
    int SettleTime() const { return FSettle.interval(); }
    void SetSettleTime(int milliseconds) { FSettle.setInterval(milliseconds); }

    // A change notice: the watcher gives one for every change it sees, and
    // whoever knows of a change (a save of the cards, a test) may give one. The
    // location is read (ReadChanges) once SettleTime has passed without another.
    void NoticeChange();
    // Whether a notice waits for its settle time.
    bool ChangePending() const { return FSettle.isActive(); }
    // Reads the location again now and raises OnChange when what the files hold
    // differs from the last reading: what the notices of one save come to.
    // Nothing without a location.
    void ReadChanges();

    // Raised after a change on disk was read.
    TNotifyEvent OnChange;

    // The .vcf files of a folder, sorted by name.
    static QStringList FolderFiles(const QString& folder);
    // Reads a .vcf file or folder once, without watching it.
    static TReading Read(const QString& location);

private:
    // Adds the cards of one file to reading; answers why it could not be read,
    // empty when it was.
    static QString ReadFile(const QString& fileName, TReading& reading);
    void Watch(const QStringList& files);
    void StopWatching();

    QString FLocation;
    bool FReadable = false;
    QString FReadError;
    int FUnreadFiles = 0;
    std::vector<TVCard> FCards;
    QByteArray FFingerprint;
    QFileSystemWatcher FWatcher;
    QTimer FSettle;
};
