#pragma once

#include "platform/mail/Mailer.h"

#include <QString>

// The mailer over xdg-email, which hands a new message with attachments to the
// desktop's default mail program. The program is looked up on PATH.
// The arguments that hand xdg-email a new message with the files attached.
QStringList XdgEmailArguments(const QStringList& filePaths);

class TXdgEmailMailer final : public TMailer {
public:
    explicit TXdgEmailMailer(QString program = QStringLiteral("xdg-email"));

    void SendDocuments(const QStringList& filePaths) override;

private:
    QString FProgram;
};
