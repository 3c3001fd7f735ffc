#pragma once

// The programs' help commands. The help opens in the browser (platform/help); when
// it cannot, the reason is shown in an error box.

// The help topic of a help context number.
void ShowHelpContext(int helpContext);
// The help's contents.
void ShowHelpContents();
// Help on using the help.
void ShowHelpOnHelp();
