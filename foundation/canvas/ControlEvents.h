#pragma once

#include <cstdint>

#include <Qt>

// The mouse and keyboard vocabulary of the programs' component events: which
// button, and which keys and buttons were down.

enum TMouseButton { mbLeft, mbRight, mbMiddle };
// Where a drag is relative to the control it is over.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TShiftState = uint32_t;
inline constexpr TShiftState ssShift = 0x01;
inline constexpr TShiftState ssAlt = 0x02;
inline constexpr TShiftState ssCtrl = 0x04;
inline constexpr TShiftState ssLeft = 0x08;
inline constexpr TShiftState ssRight = 0x10;
inline constexpr TShiftState ssMiddle = 0x20;
inline constexpr TShiftState ssDouble = 0x40;

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
// The left button for any button the programs do not tell apart.
TMouseButton MouseButtonOf(Qt::MouseButton button);
