#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class TCard;
class TCardPanel;
struct TMailCommand;

namespace brevanto {

inline constexpr const char* SErrorSendingMail = "Error sending mail.";

// The panels whose pictures a mail of the card carries, in order: each panel of
// the current page of a folded card, panel 0 of each page of the other layouts.
QList<TCardPanel*> MailedPanels(TCard& card, int currentPage);

// Starts the mail program (called name) with command and returns at once: the
// editor never waits for it. When it cannot be started or fails, onFailure gets
// the reason, on the user-interface thread. What the program writes to its error
// output goes to a file in folder, the mail's folder, for that reason. parent
// owns the running program, but does not end it when it goes: the user may still
// be writing the message.
void StartMailProgram(const TMailCommand& command, const QString& name, const QString& folder, QObject* parent,
                      std::function<void(const QString& reason)> onFailure);

} // namespace brevanto
