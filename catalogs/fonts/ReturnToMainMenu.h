#pragma once

#include <functional>

class QDialog;
class QLayout;

namespace qlafont {

// The menu of the windows the main window opens: "&File" > "&Return to main"
// (help context 1800), set on top of layout. The command runs onReturn inside
// the event boundary of dialog.
void AddReturnToMainMenu(QDialog* dialog, QLayout* layout, std::function<void()> onReturn);

} // namespace qlafont
