#pragma once

#include "tests/platform/gdi/GdiTestSupport.h"

#include <QByteArray>
#include <QImage>

// Draws the metafile's bytes stretched over target on a white picture of
// size x size pixels, with TCanvas::StretchDraw.
QImage Render(const QByteArray& bytes, QRect target = QRect(0, 0, 100, 100), int size = 100);

// Whether playing the bytes ends cleanly: true when drawn, false when the
// metafile is refused or a record is reported damaged (EInvalidGraphic); any
// other failure fails the test.
bool PlaysOrFailsCleanly(const QByteArray& bytes);

// A file of fixtures/ (made once by another program, see fixtures/README).
QByteArray Fixture(const QString& name);

// Tests that draw metafiles with text: the font names resolve as in the programs.
class MetafileTest : public GdiTest {};
