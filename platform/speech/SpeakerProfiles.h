#pragma once

#include <QString>
#include <QStringList>

// The users of speech recognition, each a folder of its own under "users" in the
// profile folder, holding the acoustic adaptation its training made. The file
// "current" names the current user. There is always at least one user: when none
// exists, DefaultSpeaker is made.
class TSpeakerProfiles {
public:
    static constexpr const char* DefaultSpeaker = "Default User";
    static constexpr const char* AdaptationFileName = "mllr_matrix";

    explicit TSpeakerProfiles(QString folder);

    // The users' names, sorted without regard to letter case.
    QStringList Speakers() const;
    // Raises ESpeechError for a name that cannot name a folder of its own (empty,
    // "." or "..", with a slash, a control character or blanks at either end) or
    // one taken already in any letter case.
    void Add(const QString& name);
    // Raises ESpeechError for an unknown user or the current one.
    void Delete(const QString& name);
    QString Current() const;
    // Raises ESpeechError for an unknown user.
    void SetCurrent(const QString& name);

    // The folder of the user name (who must exist) and its adaptation file.
    QString SpeakerFolder(const QString& name) const;
    QString AdaptationFile(const QString& name) const;
    // The adaptation file of the current user; empty when the user is not trained.
    QString CurrentAdaptation() const;

private:
    QString UsersFolder() const;
    QString CurrentFile() const;
    void EnsureSpeaker() const;
    void CheckName(const QString& name) const;

    QString FFolder;
};
