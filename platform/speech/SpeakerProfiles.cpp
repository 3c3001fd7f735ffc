/*
 * Keeps the speech users as subfolders of "users" in the profile folder and the current user's
 * name in the file "current". Every listing goes through Speakers, which first makes the default
 * user's folder when "users" has no subfolder, then keeps only real folders whose names pass
 * IsFolderName. Add, Delete and SetCurrent check the name, then check it against that listing
 * before touching the disk. SpeakerFolder checks the name again before building a path, so a name
 * with a slash or ".." never becomes part of one.
 */
#include "platform/speech/SpeakerProfiles.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Format.h"
#include "platform/speech/ChantSR.h"

#include <algorithm>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// At most this many bytes in a file name.
constexpr qsizetype MaxNameBytes = 255;

// Accepts a name only when it is one folder name: 255 UTF-8 bytes at most (100 Cyrillic letters
// take 200 bytes and pass; 90 CJK characters take 270 and fail), with no slash, backslash or
// control character, no blanks at either end, and neither "." nor "..".
bool IsFolderName(const QString& name) {
    if (name.isEmpty() || name == "." || name == ".." || name.trimmed() != name ||
        name.toUtf8().size() > MaxNameBytes)
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == '/' || c == '\\' || c.category() == QChar::Other_Control;
    });
}

} // namespace

TSpeakerProfiles::TSpeakerProfiles(QString folder) : FFolder(std::move(folder)) {}

QString TSpeakerProfiles::UsersFolder() const {
    return FFolder + QStringLiteral("/users");
}

QString TSpeakerProfiles::CurrentFile() const {
    return FFolder + QStringLiteral("/current");
}

void TSpeakerProfiles::EnsureSpeaker() const {
    QDir users(UsersFolder());
    // Any real subfolder counts here, even one whose name Speakers later drops; the default user
    // is made only in a "users" folder with none at all.
    if (!users.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks).isEmpty())
        return;
    // mkpath also makes "users" and the profile folder when they do not exist yet.
    if (!users.mkpath(DefaultSpeaker))
        throw ESpeechError(Format(SSpeechUserFolder, {DefaultSpeaker}));
}

QStringList TSpeakerProfiles::Speakers() const {
    EnsureSpeaker();
    // A link could lead a deletion out of the folder: only real folders are users.
    QStringList names = QDir(UsersFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    // Drops folders made by other means whose names CheckName would refuse, so every listed name
    // can be passed back to the other methods.
    names.removeIf([](const QString& name) { return !IsFolderName(name); });
    names.sort(Qt::CaseInsensitive);
    return names;
}

void TSpeakerProfiles::CheckName(const QString& name) const {
    if (!IsFolderName(name))
        throw ESpeechError(Format(SSpeechBadUserName, {name}));
}

void TSpeakerProfiles::Add(const QString& name) {
    CheckName(name);
    // The duplicate check ignores case: with "Alice" present, "alice" is refused.
    if (Speakers().contains(name, Qt::CaseInsensitive))
        throw ESpeechError(Format(SSpeechUserExists, {name}));
    if (!QDir(UsersFolder()).mkdir(name))
        throw ESpeechError(Format(SSpeechUserFolder, {name}));
}

void TSpeakerProfiles::Delete(const QString& name) {
    CheckName(name);
    // Unlike Add, Delete needs the name in its exact letter case.
    if (!Speakers().contains(name))
        throw ESpeechError(Format(SSpeechUnknownUser, {name}));
    if (name == Current())
        throw ESpeechError(Format(SSpeechActiveUser, {name}));
    if (!QDir(SpeakerFolder(name)).removeRecursively())
        throw ESpeechError(Format(SSpeechUserFolder, {name}));
}

QString TSpeakerProfiles::Current() const {
    QFile file(CurrentFile());
    // A missing or unreadable file reads as an empty name, which no listed user matches.
    const QString stored = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    const QStringList names = Speakers();
    // A current user deleted behind our back gives way to the first one.
    return names.contains(stored) ? stored : names.first();
}

void TSpeakerProfiles::SetCurrent(const QString& name) {
    CheckName(name);
    if (!Speakers().contains(name))
        throw ESpeechError(Format(SSpeechUnknownUser, {name}));
    // The file holds the name alone, as UTF-8 with no line end, which is what Current reads back.
    SaveFileAtomically(CurrentFile(), name.toUtf8());
}

QString TSpeakerProfiles::SpeakerFolder(const QString& name) const {
    CheckName(name);
    return UsersFolder() + '/' + name;
}

QString TSpeakerProfiles::AdaptationFile(const QString& name) const {
    return SpeakerFolder(name) + '/' + AdaptationFileName;
}

QString TSpeakerProfiles::CurrentAdaptation() const {
    const QString file = AdaptationFile(Current());
    // An empty result means the current user has no adaptation file yet.
    return QFileInfo(file).isFile() ? file : QString();
}
