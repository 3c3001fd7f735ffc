#pragma once

#include <functional>

class TMessageDialog;

// Runs act on the message dialog as soon as it shows modally, from the event loop
// the dialog runs. The dialog is looked for again until it shows.
void WhenDialogShows(std::function<void(TMessageDialog* dialog)> act);
