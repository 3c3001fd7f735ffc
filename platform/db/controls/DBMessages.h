#pragma once

#include <functional>

#include <QString>

// The messages the data-aware controls show themselves: the delete question of
// the navigator and the grid, the locate dialog's not-found note, and the errors
// of actions the user started in a control (a text that does not convert, a post
// that is refused). The controls catch those errors where the user's action
// enters them, so no exception crosses Qt's event handling. A program routes the
// messages to its own message boxes with SetDBMessageHook; without a hook they
// show in plain Qt message boxes.
enum class TDBMessageKind { Confirmation, Information, Error };

struct TDBMessage {
    TDBMessageKind Kind;
    QString Text;
};

// Answers True for Yes (a confirmation); other kinds ignore the answer.
using TDBMessageHook = std::function<bool(const TDBMessage& message)>;
// An empty hook restores the plain message boxes.
void SetDBMessageHook(TDBMessageHook hook);

// Shows the message; a confirmation answers True for Yes.
bool ShowDBMessage(TDBMessageKind kind, const QString& text);
// Runs action; an exception it raises is shown as an error (EAbort, the silent
// one, is not). Answers whether the action ran through.
bool RunReportingErrors(const std::function<void()>& action);
