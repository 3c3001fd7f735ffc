#pragma once

#include "carddoc/Card.h"
#include "carddoc/CardLayout.h"
#include "carddoc/CardObject.h"
#include "platform/gdi/Colors.h"
#include "tests/carddoc/CardTestSupport.h"

#include <memory>

#include <QByteArray>
#include <QColor>
#include <QImage>

// Tests of the drawn kinds (lines, shapes, combs, bar codes, form fields): a card
// of one panel that no window shows, pictures to draw on, and object files of
// the kinds written by hand.
class KindTest : public CardModelTest {
protected:
    // Puts obj on the card's panel with the bounds (hundredths) and returns it.
    template <class T>
    T& Place(std::unique_ptr<T> obj, const TRect& bounds) {
        T& placed = *obj;
        placed.SetBounds(bounds);
        Card.GetPage(0)->GetPanel(0)->AddObject(std::move(obj));
        return placed;
    }

    // A certificate: one panel.
    TCard Card{TCardLayout::CertificateLandscape, 0};
};

// A white picture of the size drawn on at the resolution.
QImage WhitePicture(int width, int height);
// obj drawn with Draw on a white picture of the size at the resolution.
QImage DrawnPicture(TCardObject& obj, int width, int height, int pixelsPerInch, TRenderMode mode = TRenderMode::Screen);
// The pixels of the picture of that colour.
int CountPixels(const QImage& image, TColor color);
// The pixels of the picture that are not white.
int CountInk(const QImage& image);
QColor QColorOfTColor(TColor color);

// The bytes of an object file whose root is an object of className, with the
// page object record of objectVersion and the kind's own class version, record
// the bytes after the page object record.
QByteArray KindFileBytes(const QByteArray& className, uint16_t classVersion, const QByteArray& record,
                         const TRect& bounds = TRect{10, 20, 110, 70}, uint16_t objectVersion = 4);
// Reads an object file of those bytes; raises as reading does.
std::unique_ptr<TStored> LoadKindBytes(const QByteArray& bytes, const QString& folder);
// The bytes of the file the object is stored as.
QByteArray StoredKindBytes(const TStored& obj, const QString& folder);
