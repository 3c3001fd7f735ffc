// Precompiled for every library that draws with Qt Gui: the core set and the
// drawing headers.
#pragma once

#include "cmake/pch/CoreHeaders.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
