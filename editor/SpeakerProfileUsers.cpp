/*
 * Forwards each operation of the users dialog to the speaker profiles one to one.
 */
#include "editor/SpeakerProfileUsers.h"

#include "platform/speech/SpeakerProfiles.h"

namespace brevanto {

QStringList TSpeakerProfileUsers::Users() const {
    return FProfiles.Speakers();
}

int32_t TSpeakerProfileUsers::ActiveUser() const {
    // Gives -1 when the current profile is not among the speakers, as indexOf then finds nothing.
    return int32_t(FProfiles.Speakers().indexOf(FProfiles.Current()));
}

void TSpeakerProfileUsers::AddSpeaker(const QString& name) {
    FProfiles.Add(name);
}

void TSpeakerProfileUsers::DeleteSpeaker(const QString& name) {
    FProfiles.Delete(name);
}

void TSpeakerProfileUsers::SetSpeaker(const QString& name) {
    FProfiles.SetCurrent(name);
}

} // namespace brevanto
