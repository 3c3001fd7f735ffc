#pragma once

#include <QIcon>
#include <QStyle>

// An icon of the desktop's icon theme by its freedesktop name ("document-open"),
// or its symbolic form; where the desktop has neither, the Adwaita theme's, and
// then the style's standard icon fallback (none for SP_CustomBase).
QIcon ThemeIcon(const QString& name, QStyle::StandardPixmap fallback = QStyle::SP_CustomBase);

// ThemeIcon for a top-level window, without the theme's sizes over 256 pixels
// (unless it has no other). The window system is given every size a window's icon
// has, for each window made: a theme's 512-pixel picture alone takes longer to read
// and hand over than the rest of the main window.
QIcon WindowIcon(const QString& name, QStyle::StandardPixmap fallback = QStyle::SP_CustomBase);
