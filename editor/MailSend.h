#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class TCard;
class TCardPanel;

namespace brevanto {

inline constexpr const char* SErrorSendingMail = "Error sending mail.";
inline constexpr const char* SMailProgram = "xdg-email";

// The panels whose pictures a mail of the card carries, in order: each panel of
// the current page of a folded card, panel 0 of each page of the other layouts.
QList<const TCardPanel*> MailedPanels(const TCard& card, int currentPage);

// Writes the picture of the panel (its objects on white, one pixel per screen
// pixel) as a JPEG file; false when it could not be written.
bool RenderPanelToJpeg(const TCardPanel& panel, const QString& fileName);

// A new, empty folder for the files of one mail, in sendRoot. The mail program
// reads the files after it has been started, maybe much later, so each mail has
// a folder of its own, left in place; those of mails older than a day are
// removed now. Raises EMailError when the folder cannot be made.
QString NewSendFolder(const QString& sendRoot);

// Starts the mail program with the files attached and returns at once: the
// editor never waits for it. When it cannot be started or fails, onFailure gets
// the reason, on the user-interface thread. parent owns the running program.
void StartMailProgram(const QStringList& files, QObject* parent,
                      std::function<void(const QString& reason)> onFailure);

} // namespace brevanto
