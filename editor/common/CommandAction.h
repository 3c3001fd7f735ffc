#pragma once

#include <functional>

class QAction;
class QObject;

namespace brevanto {

// An action of owner: its trigger runs command at the event boundary (an error
// is shown for sender), then after (the command states), also after a failure.
QAction* MakeCommandAction(QObject* owner, QObject* sender, const char* caption,
                           std::function<void()> command, std::function<void()> after);

} // namespace brevanto
