#pragma once

#include "carddoc/LinkedFrame.h"
#include "editor/document/CardFormHost.h"
#include "editor/document/CardWin.h"
#include "foundation/dialogs/LastUsed.h"
#include "platform/printer/PrintDialog.h"
#include "tests/carddoc/CardTestSupport.h"

#include <optional>
#include <vector>

#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QString>

namespace brevanto {

// Colours of pictures of the page view.
inline constexpr QRgb Silver = qRgb(192, 192, 192);
inline constexpr QRgb White = qRgb(255, 255, 255);
inline constexpr QRgb Black = qRgb(0, 0, 0);
inline constexpr QRgb Gray = qRgb(128, 128, 128);
inline constexpr QRgb Cyan = qRgb(0, 255, 255);
inline constexpr QRgb Blue = qRgb(0, 0, 255);
inline constexpr QRgb Red = qRgb(255, 0, 0);

// A pixel of a picture, as an opaque colour.
QRgb PixelAt(const QImage& image, int x, int y);
// The pixels of a colour on a row from x1 to x2, or on a column from y1 to y2
// (both ends included).
int CountOnRow(const QImage& image, QRgb colour, int y, int x1, int x2);
int CountOnColumn(const QImage& image, QRgb colour, int x, int y1, int y2);

// The main window as a document window sees it.
class FakeCardFormHost : public TCardFormHost {
public:
    TCardLayout NewDocumentLayout() const override { return Layout; }
    bool ShowRulersChecked() const override { return ShowRulers; }
    bool ShowGridChecked() const override { return ShowGrid; }
    int GridSpacing() const override { return Grid; }
    void SetLockedChecked(bool checked) override { LockedChecked = checked; }
    int ToolMode() const override { return Tool; }
    void SetToolMode(int mode) override { Tool = mode; }
    bool StickyTool() const override { return Sticky; }
    void AEditObjectsExecute() override {
        ++EditToolChoices;
        Tool = 0;
        Sticky = false;
    }
    TCardObject* DragObject() const override { return Dragged; }
    void SetDragObject(TCardObject* obj) override { Dragged = obj; }
    TLinkedFrame* LinkSource() const override { return Source; }
    void SetLinkSource(TLinkedFrame* frame) override { Source = frame; }
    void PopupObjectMenu(TCardForm&, const QPoint& globalPos) override { Popups.push_back(globalPos); }
    // Counts the call; fails when SaveSucceeds is off; an unnamed document is
    // saved as SaveAsName, and an empty SaveAsName is a cancelled Save As.
    bool SaveCardForm(TCardForm& form) override;
    TLastUsed& RecentFiles() override { return Recent; }
    void ZoomInIfEnabled() override { ++ZoomIns; }
    void ZoomOutIfEnabled() override { ++ZoomOuts; }
    TPrintDialog& PrintDialog() override { return Print; }

    TCardLayout Layout = TCardLayout::BifoldVertical;
    bool ShowRulers = true;
    bool ShowGrid = false;
    int Grid = 8;
    std::optional<bool> LockedChecked;
    int Tool = 0;
    bool Sticky = false;
    int EditToolChoices = 0;
    TCardObject* Dragged = nullptr;
    TLinkedFrame* Source = nullptr;
    std::vector<QPoint> Popups;
    int Saves = 0;
    bool SaveSucceeds = true;
    QString SaveAsName;
    TLastUsed Recent;
    int ZoomIns = 0;
    int ZoomOuts = 0;
    TPrintDialog Print;
};

// A line: its rectangle holds its ends, first (Left, Top) then second (Right,
// Bottom), unnormalised; a handle at each end, hit along the line.
class TTestLineObject : public TTestCardObject {
public:
    int Swaps = 0;

    bool IsLine() const override { return true; }
    void SwapEnds() override;
    void SetBounds(const TRect& r) override;
    TRect GetUpdateRect() const override;
    TCursor GetHandleCursor(TPoint p, bool& movesLeft, bool& movesTop) const override;
    bool ContainsPoint(TPoint p) const override;
    void DrawOutline(TCanvas& canvas, int32_t dx, int32_t dy) override;
};

// A text frame of a chain; a copy of it (CloneObject) is a frame too.
class TTestFrameObject : public TTestCardObject, public TLinkedFrame {
    STORED_CLASS(TTestFrameObject)
public:
    TTestFrameObject() = default;

    TLinkedFrame* Prev = nullptr;
    TLinkedFrame* Next = nullptr;

    TLinkedFrame* PrevFrame() const override { return Prev; }
    TLinkedFrame* NextFrame() const override { return Next; }
    void SetPrevFrame(TLinkedFrame* frame) override { Prev = frame; }
    void SetNextFrame(TLinkedFrame* frame) override { Next = frame; }
};

// The mouse over the page view of a document window, with the window's own
// event path: positions are the canvas's client pixels (at 100 % and not
// scrolled, page-view points). Given a window, the mouse enters its page view.
class TPageMouse {
public:
    TPageMouse() = default;
    explicit TPageMouse(TCardForm& form) { Enter(form); }

    void Enter(TCardForm& form);
    void Hover(TPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Press(TPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton);
    // A move with the left button held.
    void DragTo(TPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Release(TPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 Qt::MouseButton button = Qt::LeftButton);
    // The pointer comes to from, and the left button is pressed there, dragged
    // by way of the middle to `to` and released.
    void Drag(TPoint from, TPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Click(TPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void RightClick(TPoint p);

private:
    void Send(QEvent::Type type, TPoint p, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers);

    QWidget* FSurface = nullptr;
};

// Document windows over the card-model fakes: each window a test makes is listed
// by the fake main window while it exists, and freed at the end of the test.
class CardFormTest : public CardModelTest {
protected:
    void TearDown() override;

    // A window for a new card of the layout and category (the window's starting
    // zoom follows the layout), shown at width x height.
    TCardForm& NewWindow(TCardLayout layout, TCardCategory category = 0, int width = 1200, int height = 1250);
    // A window without a card.
    TCardForm& EmptyWindow(TCardLayout layout);
    // A test object with bounds (hundredths) on a panel of the window's current page.
    TTestCardObject& AddObject(TCardForm& form, int panel, const TRect& bounds);
    // The page view as the screen shows it, in the canvas's pixels; kept as a
    // picture when BREVANTO_SCREENSHOTS names a folder.
    QImage RenderPageView(TCardForm& form, const QString& name);

    FakeCardFormHost Host;

private:
    std::vector<QPointer<TCardForm>> FWindows;
};

} // namespace brevanto
