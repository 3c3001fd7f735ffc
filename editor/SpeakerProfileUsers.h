#pragma once

#include "editor/ModifyUsersForm.h"

class TSpeakerProfiles;

namespace brevanto {

// The users dialog's speakers over the speech kit's profile folders.
class TSpeakerProfileUsers : public TSpeechUsers {
public:
    explicit TSpeakerProfileUsers(TSpeakerProfiles& profiles) : FProfiles(profiles) {}

    QStringList Users() const override;
    int32_t ActiveUser() const override;
    void AddSpeaker(const QString& name) override;
    void DeleteSpeaker(const QString& name) override;
    void SetSpeaker(const QString& name) override;

private:
    TSpeakerProfiles& FProfiles;
};

} // namespace brevanto
