// Precompiled for every library that shows windows: the drawing set and the
// Qt Widgets headers most forms include.
#pragma once

#include "cmake/pch/GuiHeaders.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
