/*
 * Gives a dialog a File menu whose single command calls back into that dialog. The menu bar is
 * parented to the dialog, and setMenuBar places it above the layout's items.
 */
#include "catalogs/fonts/ReturnToMainMenu.h"

#include "platform/help/HelpContext.h"
#include "platform/rtl/EventBoundary.h"

#include <utility>

#include <QDialog>
#include <QLayout>
#include <QMenuBar>

namespace qlafont {

namespace {

constexpr int ReturnToMainHelpContext = 1800;

} // namespace

void AddReturnToMainMenu(QDialog* dialog, QLayout* layout, std::function<void()> onReturn) {
    auto* menuBar = new QMenuBar(dialog);
    QAction* returnToMain =
        menuBar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Return to main"));
    SetHelpContext(returnToMain, ReturnToMainHelpContext);
    QObject::connect(returnToMain, &QAction::triggered, dialog,
                     [dialog, onReturn = std::move(onReturn)] { RunEventHandler(dialog, onReturn); });
    layout->setMenuBar(menuBar);
}

} // namespace qlafont
