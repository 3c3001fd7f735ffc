/*
 * Runs each help command through RunHelp, which turns a failing open into an error box.
 */
#include "foundation/winutil/HelpCommands.h"

#include "foundation/winutil/MessageBoxes.h"
#include "platform/help/Help.h"
#include "platform/rtl/Exceptions.h"

#include <functional>

namespace {

void RunHelp(const std::function<void()>& open) {
    try {
        open();
    } catch (const Exception& e) {
        // Only Exception-derived errors are caught; any other error propagates to the caller.
        ErrorBox(e.Message() + u'.');
    }
}

} // namespace

void ShowHelpContext(int helpContext) {
    RunHelp([helpContext] { OpenHelpContext(helpContext); });
}

void ShowHelpContents() {
    RunHelp(OpenHelpContents);
}

void ShowHelpOnHelp() {
    RunHelp(OpenHelpOnHelp);
}
