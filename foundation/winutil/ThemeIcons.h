#pragma once

#include <QIcon>
#include <QStyle>

// An icon of the desktop's icon theme by its freedesktop name ("document-open"),
// or its symbolic form; where the desktop has neither, the Adwaita theme's, and
// then the style's standard icon fallback (none for SP_CustomBase).
QIcon ThemeIcon(const QString& name, QStyle::StandardPixmap fallback = QStyle::SP_CustomBase);
