/*
 * Builds an action owned by owner whose trigger runs command through RunEventHandler for sender
 * and then calls after, whatever RunEventHandler reports.
 */
#include "editor/common/CommandAction.h"

#include "platform/rtl/EventBoundary.h"

#include <QAction>

namespace brevanto {

QAction* MakeCommandAction(QObject* owner, QObject* sender, const char* caption,
                           std::function<void()> command, std::function<void()> after) {
    auto* item = new QAction(QString::fromUtf8(caption), owner);
    QObject::connect(item, &QAction::triggered, owner, [sender, command, after] {
        RunEventHandler(sender, command);
        if (after)
            after();
    });
    return item;
}

} // namespace brevanto
