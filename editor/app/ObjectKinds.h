#pragma once

namespace brevanto {

// Registers every kind of page object with the editor: its stored classes, its
// add tool and its properties dialog. Called before the main window is made;
// repeated calls do nothing more.
void RegisterObjectKinds();

} // namespace brevanto
