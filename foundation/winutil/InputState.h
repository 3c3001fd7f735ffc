#pragma once

#include <cstdint>

// The state of the keyboard and the mouse at the present moment. Keys are named by
// their virtual-key codes: letters and digits by their upper-case character ('A',
// '7'), the others by the constants below. The state is kept from the input events
// the application receives (from the first call of these routines or of
// StartInputStateTracking on) and from the window system's modifier and button
// state.

inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70; // VK_F1 + n - 1 is Fn, up to F12

// The mouse-message key flags.
inline constexpr uint32_t MK_LBUTTON = 0x01;
inline constexpr uint32_t MK_RBUTTON = 0x02;
inline constexpr uint32_t MK_SHIFT = 0x04;
inline constexpr uint32_t MK_CONTROL = 0x08;
inline constexpr uint32_t MK_MBUTTON = 0x10;

// Starts following the input events; the application object calls it at start-up.
void StartInputStateTracking();
// Whether the key or mouse button virtualKey is down now.
bool IsKeyDown(int virtualKey);
// The virtual key of a Qt key (Qt::Key_...): the keys named above, letters and
// digits; 0 for any other key.
int VirtualKeyOf(int qtKey);
// The flags of the buttons and keys down now: left button 1, right button 2, Shift
// 4, Ctrl 8, middle button 16, added together.
uint32_t GetMouseKeyFlags();
