#pragma once

#include <initializer_list>

class QHBoxLayout;
class QWidget;

namespace brevanto {

// The buttons of a dialog in a row at its right edge, in the order given.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);

} // namespace brevanto
