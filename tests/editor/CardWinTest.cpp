/*
 * Tests for the card document window: the zoom it opens at, ruler units, binding a card, where
 * shown panels sit and how coordinates map between panel and page, selection states, walking the
 * objects, unnamed-document state, the save question on close, zoom keys, the pointer hint,
 * cursors and MDI activation. Each test makes a window through the fixture's NewWindow or
 * EmptyWindow, adds objects with AddObject, and checks the window directly or through the
 * fixture's Host record, which logs the commands and answers the window asks of the main window.
 * Settings such as MetricMeasure and Host fields are set before the window or call that reads
 * them.
 */
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/Hundredths.h"
#include "foundation/canvas/DTPWin.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "tests/editor/CardFormTestSupport.h"
#include "tests/foundation/canvas/CanvasTestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace brevanto {

namespace {

using L = TCardLayout;

// Builds a bit mask with bit n set for each listed panel n; {0, 3} gives 1 + 8 = 9, and a repeated
// panel sets the same bit once.
constexpr uint32_t PanelSet(std::initializer_list<int> panels) {
    uint32_t set = 0;
    for (int panel : panels)
        set |= 1u << panel;
    return set;
}

// Reads each panel's Shown flag in panel order, so a whole page can be compared with one vector
// literal such as {true, false, false, true}.
std::vector<bool> ShownFlags(const TCardPage& page) {
    std::vector<bool> shown;
    for (int i = 0; i < page.Count(); ++i)
        shown.push_back(page.GetPanel(i)->Shown);
    return shown;
}

// Frees the windows whose close was accepted.
void DeliverDeferredDeletes() {
    // Sending the posted DeferredDelete events runs pending deleteLater deletions at once, so a
    // QPointer checked right after close() already reflects whether the window was freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST_F(CardFormTest, PageMarginIsHalfAnInch) {
    // 48 pixels is half an inch at 96 pixels per inch, the scale that also makes a letter page 816
    // x 1056 pixels below.
    EXPECT_EQ(PageMargin(), 48);
}

TEST_F(CardFormTest, ZoomFollowsTheLayoutOfTheNewDocument) {
    // Zoom index 5 is 100 %, 2 is 50 % and 0 is 25 %: small layouts open at 100 %, the banner at
    // 25 %, folded and large layouts at 50 %.
    struct Case {
        L Layout;
        int Index;
        int Zoom;
    };
    for (const Case& c : {Case{L::BusinessCardConnected, 5, 100}, Case{L::BusinessCardSeparated8, 5, 100},
                          Case{L::Label, 5, 100}, Case{L::Banner, 0, 25}, Case{L::BifoldVertical, 2, 50},
                          Case{L::Poster, 2, 50}, Case{L::Envelope, 2, 50}}) {
        TCardForm& form = EmptyWindow(c.Layout);
        EXPECT_EQ(form.ZoomIndex(), c.Index) << int(c.Layout);
        EXPECT_EQ(form.DTPWindow()->ZoomFactor(), c.Zoom) << int(c.Layout);
        // The horizontal ruler must carry the canvas's zoom, or its marks would not line up with
        // the page.
        EXPECT_EQ(form.DTPWindow()->HorzRuler()->ZoomFactor(), c.Zoom) << int(c.Layout);
    }
}

TEST_F(CardFormTest, RulersFollowTheMeasurementAndTheMainWindowsCheckMark) {
    TCardForm& inches = EmptyWindow(L::BifoldVertical);
    EXPECT_EQ(inches.DTPWindow()->Measurement(), rmInches);
    // This offset and the metric one below are in the ratio 1 : 2.54, the same distance in inch
    // and centimetre units.
    EXPECT_EQ(inches.DTPWindow()->RulerStartingOffsetHorz(), -500);
    EXPECT_TRUE(inches.DTPWindow()->ShowRulers());
    EXPECT_TRUE(inches.DTPWindow()->ShowCurrentPosition());
    // Both settings are read when a window is made, so they are changed before the second window
    // is created.
    MetricMeasure = true;
    Host.ShowRulers = false;
    TCardForm& metric = EmptyWindow(L::BifoldVertical);
    EXPECT_EQ(metric.DTPWindow()->Measurement(), rmCentimeters);
    EXPECT_EQ(metric.DTPWindow()->RulerStartingOffsetVert(), -1270);
    EXPECT_FALSE(metric.DTPWindow()->ShowRulers());
}

TEST_F(CardFormTest, SetCardShowsTheFirstPanelAndGivesTheObjectsTheZoom) {
    TCardForm& form = EmptyWindow(L::BifoldVertical);
    auto card = std::make_unique<TCard>(L::BifoldVertical, 0);
    card->FileName = QStringLiteral("/home/user/cards/Party.DTP");
    auto obj = std::make_unique<TTestCardObject>();
    TTestCardObject* placed = obj.get();
    card->GetPage(0)->GetPanel(2)->Add(std::move(obj));
    TCard* bound = card.get();
    // SetCard returns the card it replaces; a window from EmptyWindow has none, so the result is
    // null.
    EXPECT_EQ(form.SetCard(std::move(card)), nullptr);
    EXPECT_EQ(form.Card(), bound);
    EXPECT_EQ(form.ShownPanels(), PanelSet({0}));
    EXPECT_EQ(ShownFlags(*bound->GetPage(0)), (std::vector<bool>{true, false, false, false}));
    // The object on hidden panel 2 still gets the window's zoom, 50 for a bifold, and exactly one
    // text refresh.
    EXPECT_EQ(placed->Zoom, 50);
    EXPECT_EQ(placed->TextRefreshes, 1);
    // The caption is the file name without its directory and extension.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Party"));

    // A card made for a new document gets its zoom from the new-document command.
    auto next = std::make_unique<TCard>(L::Poster, 0);
    auto other = std::make_unique<TTestCardObject>();
    TTestCardObject* unzoomed = other.get();
    next->GetPage(0)->GetPanel(0)->Add(std::move(other));
    // The replaced card comes back to the caller detached from the window: its Form() is null
    // while the new card points at this form.
    std::unique_ptr<TCard> previous = form.SetCard(std::move(next), false);
    EXPECT_EQ(previous.get(), bound);
    EXPECT_EQ(previous->Form(), nullptr);
    EXPECT_EQ(form.Card()->Form(), &form);
    EXPECT_EQ(unzoomed->Zoom, 0);
    // Zoom commands reach every object of the card.
    form.SetZoomIndex(7);
    EXPECT_EQ(unzoomed->Zoom, 200);
    EXPECT_EQ(form.DTPWindow()->ZoomFactor(), 200);
    // An index past the end is clamped to the highest, 8, which is 250 %.
    form.SetZoomIndex(20);
    EXPECT_EQ(form.ZoomIndex(), 8);
    EXPECT_EQ(unzoomed->Zoom, 250);
}

TEST_F(CardFormTest, OneBifoldPanelSitsAtThePageOrigin) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    // Whichever single panel is shown sits at offset (0, 0), and the page extent is just that
    // panel, 528 x 816.
    for (int panel : {3, 0}) {
        form.SetShownPanels(PanelSet({panel}));
        EXPECT_TRUE(form.SinglePanelX());
        EXPECT_TRUE(form.SinglePanelY());
        EXPECT_EQ(form.GetPanelOffset(panel), (TPoint{0, 0}));
        EXPECT_EQ(form.PageExtent(), (TPoint{528, 816})) << panel;
        // Panel to page adds 49 on each axis, the 48-pixel margin plus the border pixel: (0, 0,
        // 10, 10) becomes (49, 49, 59, 59).
        EXPECT_EQ(form.PanelToPageRect(TRect{0, 0, 10, 10}, panel), (TRect{49, 49, 59, 59}));
    }
    // Panel 0 was shown last, so only its flag is left set.
    EXPECT_EQ(ShownFlags(*form.Card()->GetPage(0)), (std::vector<bool>{true, false, false, false}));
}

TEST_F(CardFormTest, QuadFoldOutsidePanelsSitSideBySide) {
    for (L layout : {L::QuadfoldVertical, L::QuadfoldHorizontal}) {
        TCardForm& form = NewWindow(layout);
        form.SetShownPanels(PanelSet({0, 3}));
        EXPECT_FALSE(form.SinglePanelX());
        EXPECT_TRUE(form.SinglePanelY());
        const TCardPage& page = *form.Card()->GetPage(0);
        const TPoint size0 = page.GetPanel(0)->GetScreenSize();
        const TPoint size3 = page.GetPanel(3)->GetScreenSize();
        // The width is both panels plus one pixel for the fold line between them; panel 3 goes
        // left at 0 and panel 0 starts at size3.X + 1.
        EXPECT_EQ(form.PageExtent(), (TPoint{size0.X + size3.X + 1, size0.Y}));
        const TPoint left = form.GetPanelOffset(3);
        const TPoint right = form.GetPanelOffset(0);
        EXPECT_EQ(left, (TPoint{0, 0}));
        EXPECT_EQ(right, (TPoint{size3.X + 1, 0}));
    }
    // On another layout the same set keeps its rows.
    TCardForm& trifold = NewWindow(L::TrifoldVertical);
    // The same panel set on a trifold is not laid out as one row.
    trifold.SetShownPanels(PanelSet({0, 3}));
    EXPECT_FALSE(trifold.SinglePanelY());
}

TEST_F(CardFormTest, LetterPageGivesTheScrollRange) {
    TCardForm& form = NewWindow(L::CertificatePortrait);
    EXPECT_EQ(form.PageExtent(), (TPoint{816, 1056}));
    form.SetZoomIndex(5);
    EXPECT_EQ(form.DTPWindow()->Canvas()->LogicalWidth(), 1490);
    EXPECT_EQ(form.DTPWindow()->Canvas()->LogicalHeight(), 1154);
    EXPECT_EQ(form.DTPWindow()->Canvas()->HorzRange(), 1490);
    form.SetZoomIndex(2);
    // At 50 % the ranges are half the 100 % values: 1490 / 2 = 745 and 1154 / 2 = 577.
    EXPECT_EQ(form.DTPWindow()->Canvas()->HorzRange(), 745);
    EXPECT_EQ(form.DTPWindow()->Canvas()->VertRange(), 577);
}

TEST_F(CardFormTest, ShownPanelsChangeClearsTheSelectionAndResetsTheRulers) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    TTestCardObject& obj = AddObject(form, 0, TRect{100, 100, 200, 200});
    form.DTPWindow()->HorzRuler()->SetCurrentPosition(1234);
    form.Select(&obj);
    // The same set again only renews the panels' flags.
    form.SetShownPanels(PanelSet({0}));
    EXPECT_EQ(form.Selection().Count(), 1);
    EXPECT_EQ(form.DTPWindow()->GetHorzPosition(), 1234);
    // A different set drops the selection and sets the horizontal ruler position back to 0; panels
    // 1 and 2 then lie side by side, 528 + 1 + 528 wide.
    form.SetShownPanels(PanelSet({1, 2}));
    EXPECT_EQ(form.Selection().Count(), 0);
    EXPECT_EQ(obj.Selected(), ssNotSelected);
    EXPECT_EQ(form.DTPWindow()->GetHorzPosition(), 0);
    EXPECT_EQ(ShownFlags(*form.Card()->GetPage(0)), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(form.PageExtent(), (TPoint{528 + 1 + 528, 816}));
}

TEST_F(CardFormTest, PageChangeMovesTheShownFlags) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    form.SetShownPanels(PanelSet({0, 3}));
    auto page = std::make_unique<TCardPage>(L::BifoldVertical);
    // The new page is laid out for the card before it is added, so it has the four panels the
    // flags are read from.
    form.Card()->LayoutPage(*page);
    form.Card()->Add(std::move(page));
    // Moving to page 1 clears the old page's flags and gives the new page the shown set, here
    // panels 0 and 3.
    form.SetCurrentPage(1);
    EXPECT_EQ(form.CurrentPage(), 1);
    EXPECT_EQ(ShownFlags(*form.Card()->GetPage(0)), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(ShownFlags(*form.Card()->GetPage(1)), (std::vector<bool>{true, false, false, true}));
    // An index of -1 clears the current page's flags; going back to page 0 marks panels 0 and 3
    // again, so the shown set survives the moves.
    form.SetCurrentPage(-1);
    EXPECT_EQ(ShownFlags(*form.Card()->GetPage(1)), (std::vector<bool>{false, false, false, false}));
    form.SetCurrentPage(0);
    EXPECT_EQ(ShownFlags(*form.Card()->GetPage(0)), (std::vector<bool>{true, false, false, true}));

    TCardForm& empty = EmptyWindow(L::BifoldVertical);
    // A window without a card stays on page 0 whatever page is asked for.
    empty.SetCurrentPage(3);
    EXPECT_EQ(empty.CurrentPage(), 0);
}

TEST_F(CardFormTest, SelectionStatesFollowTheSelection) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    form.SetShownPanels(PanelSet({0, 3}));
    TTestCardObject& a = AddObject(form, 0, TRect{100, 100, 200, 200});
    TTestCardObject& b = AddObject(form, 0, TRect{300, 100, 400, 200});
    TTestCardObject& c = AddObject(form, 3, TRect{100, 300, 200, 400});
    form.Select(&a);
    EXPECT_EQ(a.Selected(), ssOnly);
    // Becoming the only selected object begins one edit; b joins as one of several and begins
    // none.
    EXPECT_EQ(a.EditsBegun, 1);
    form.Select(&b);
    // Selecting b a second time adds no duplicate: the count stays 2.
    form.Select(&b);
    EXPECT_EQ(form.Selection().Count(), 2);
    EXPECT_EQ(a.Selected(), ssOneOfSeveral);
    EXPECT_EQ(b.Selected(), ssOneOfSeveral);
    EXPECT_EQ(b.EditsBegun, 0);
    form.Deselect(&a);
    // Deselecting c, which is not selected, changes nothing, and b, now alone, becomes ssOnly.
    form.Deselect(&c);
    EXPECT_EQ(a.Selected(), ssNotSelected);
    EXPECT_EQ(b.Selected(), ssOnly);
    // SelectSingle replaces the whole selection with c.
    form.SelectSingle(&c);
    EXPECT_EQ(b.Selected(), ssNotSelected);
    EXPECT_EQ(c.Selected(), ssOnly);
    EXPECT_EQ(form.Selection().GetItem(0), &c);
    form.ClearSelection();
    EXPECT_EQ(form.Selection().Count(), 0);
    EXPECT_EQ(c.Selected(), ssNotSelected);
    // The selection owns nothing: the objects are still the panels'.
    EXPECT_EQ(form.Card()->GetPage(0)->GetPanel(3)->GetItem(0), &c);
}

// The "Locked" check mark shows the lock of the object whose selection changed
// last.
TEST_F(CardFormTest, SelectingSetsTheLockedCheckMark) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    TTestCardObject& locked = AddObject(form, 0, TRect{100, 100, 200, 200});
    TTestCardObject& loose = AddObject(form, 0, TRect{300, 100, 400, 200});
    locked.SetLocked(true);
    form.Select(&locked);
    EXPECT_EQ(Host.LockedChecked, true);
    form.Select(&loose);
    EXPECT_EQ(Host.LockedChecked, false);
    form.Deselect(&loose);
    // Deselecting loose turns locked from one of several into the only selection, so locked
    // changed last and its lock shows: true.
    EXPECT_EQ(Host.LockedChecked, true);
}

TEST_F(CardFormTest, ObjectWindowRectFollowsPanelZoomAndSelection) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    form.SetShownPanels(PanelSet({0, 3}));
    TTestCardObject& obj = AddObject(form, 3, TRect{100, 100, 200, 150});
    form.SetZoomIndex(5);
    // Screen rectangle (96, 96, 192, 144), a pixel around, shifted to the page.
    EXPECT_EQ(form.GetObjectWindowRect(&obj), (TRect{144, 144, 242, 194}));
    form.Select(&obj);
    // Selected, the rectangle grows by 11 on every side to take in the 10-pixel handles.
    EXPECT_EQ(form.GetObjectWindowRect(&obj), (TRect{133, 133, 253, 205}));
    form.ClearSelection();
    TTestCardObject& right = AddObject(form, 0, TRect{100, 100, 200, 150});
    // Panel 0 lies 528 + 1 = 529 pixels to the right of panel 3.
    EXPECT_EQ(form.GetObjectWindowRect(&right), (TRect{144 + 529, 144, 242 + 529, 194}));
    form.SetZoomIndex(2);
    // At 50 % each coordinate of the 100 % rectangle halves: 144 to 72, 242 to 121, 194 to 97.
    EXPECT_EQ(form.GetObjectWindowRect(&obj), (TRect{72, 72, 121, 97}));
}

TEST_F(CardFormTest, ObjectOfACardNoWindowShowsIsNotInvalidated) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    TTestCardObject loose;
    // An object on no panel, and a null pointer, must both return without effect.
    form.InvalidateObject(&loose);
    form.InvalidateObject(nullptr);
    EXPECT_EQ(loose.GetPanelIndex(), -1);
}

TEST_F(CardFormTest, PanelCoordinatesShiftByOffsetAndPosition) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    form.SetShownPanels(PanelSet({0, 3}));
    EXPECT_EQ(form.GetPanelOffset(0), (TPoint{529, 0}));
    // (1, 2) gains the panel offset 529 and the 49-pixel page origin: 1 + 529 + 49 = 579 and 2 +
    // 49 = 51.
    EXPECT_EQ(form.PanelToPagePoint(TPoint{1, 2}, 0), (TPoint{579, 51}));
    EXPECT_EQ(form.PageToPanelPoint(TPoint{579, 51}, 0), (TPoint{1, 2}));
    EXPECT_EQ(form.PageToPanelRect(TRect{579, 51, 600, 60}, 0), (TRect{1, 2, 22, 11}));
    // In hundredths the shift is 550 with no page border added, so 10 becomes 560.
    EXPECT_EQ(form.PanelToPageHundredths(TRect{10, 20, 30, 40}, 0), (TRect{560, 20, 580, 40}));
    EXPECT_EQ(form.PageToPanelHundredths(TRect{560, 20, 580, 40}, 0), (TRect{10, 20, 30, 40}));
}

TEST_F(CardFormTest, PanelAtFindsThePanelOrTheNearestOne) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    form.SetShownPanels(PanelSet({0, 3}));
    // Panel 3 covers (49, 49)-(577, 865), the fold pixel is x 577, panel 0 starts at 578.
    struct Case {
        TPoint Point;
        int Panel;
    };
    for (const Case& c : {Case{{100, 100}, 3}, Case{{578, 100}, 0}, Case{{576, 864}, 3},
                          // Above the page, nearer one panel's corner.
                          Case{{600, 20}, 0}, Case{{560, 20}, 3},
                          // In the fold: equal nearest corners, the smaller sum wins.
                          Case{{577, 60}, 3},
                          // Far right of the page.
                          Case{{1300, 900}, 0}}) {
        EXPECT_EQ(form.PanelAt(c.Point), c.Panel) << c.Point.X << "," << c.Point.Y;
    }
    TCardForm& empty = EmptyWindow(L::BifoldVertical);
    // A window without a card answers panel 0 for any point.
    EXPECT_EQ(empty.PanelAt(TPoint{10, 10}), 0);
}

TEST_F(CardFormTest, NextAndPreviousObjectWalkTheShownPanels) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    form.SetShownPanels(PanelSet({0, 3}));
    // With no objects both directions give null.
    EXPECT_EQ(form.NextObject(), nullptr);
    EXPECT_EQ(form.PreviousObject(), nullptr);
    TTestCardObject& a = AddObject(form, 0, TRect{100, 100, 200, 200});
    TTestCardObject& b = AddObject(form, 0, TRect{300, 100, 400, 200});
    TTestCardObject& c = AddObject(form, 3, TRect{100, 300, 200, 400});
    // A hidden panel's objects are passed over.
    AddObject(form, 1, TRect{100, 100, 200, 200});
    // With nothing selected, Next gives the first object and Previous the last; the walk runs a,
    // b, c and wraps around at both ends.
    EXPECT_EQ(form.NextObject(), &a);
    EXPECT_EQ(form.PreviousObject(), &c);
    struct Case {
        TTestCardObject* Selected;
        TTestCardObject* Next;
        TTestCardObject* Previous;
    };
    for (const Case& s : {Case{&a, &b, &c}, Case{&b, &c, &a}, Case{&c, &a, &b}}) {
        form.SelectSingle(s.Selected);
        EXPECT_EQ(form.NextObject(), s.Next);
        EXPECT_EQ(form.PreviousObject(), s.Previous);
    }
    // Alone on the shown panels, the selected object is its own neighbour.
    form.SetShownPanels(PanelSet({3}));
    form.SelectSingle(&c);
    // With only panel 3 shown, c is the single object, so both directions return it.
    EXPECT_EQ(form.NextObject(), &c);
    EXPECT_EQ(form.PreviousObject(), &c);
}

// Whether a document has a name is the window's state, never read back from its
// caption: a file named like an unnamed document's caption is a named document.
TEST_F(CardFormTest, AnUnnamedDocumentIsKeptAsState) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    // -1 means a named document; SetUntitled stores the number and sets the file name and caption
    // from it.
    EXPECT_EQ(form.NonameNumber(), -1);
    form.SetUntitled(7);
    EXPECT_EQ(form.NonameNumber(), 7);
    EXPECT_EQ(form.Card()->FileName, QStringLiteral("NONAME7"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("NONAME7"));
    form.SetNamed();
    EXPECT_EQ(form.NonameNumber(), -1);

    TCardForm& named = NewWindow(L::BifoldVertical);
    // File names that look like unnamed captions leave the number at -1, since UpdateCaption never
    // infers it.
    for (const char* fileName : {"/home/user/NONAME01.DTP", "NONAME07", "NONAME"}) {
        named.Card()->FileName = QString::fromUtf8(fileName);
        named.UpdateCaption();
        EXPECT_EQ(named.NonameNumber(), -1) << fileName;
    }
}

// What closing a window does: the question asked, the save run, whether the
// window closes, and the recent-files list afterwards.
TEST_F(CardFormTest, ClosingAsksToSaveAModifiedDocument) {
    const QString named = QStringLiteral("/home/user/Party.DTP");
    const QString unnamed = QStringLiteral("NONAME3");
    const QString savedAs = QStringLiteral("/home/user/Invite.DTP");
    struct Case {
        const char* Name;
        QString FileName;
        bool Modified;
        int Answer;
        bool SaveSucceeds;
        QString SaveAsName;
        bool Closes;
        int Saves;
        QStringList Recent;
    };
    const Case cases[] = {
        {"unmodified", named, false, mrNone, true, {}, true, 0, {named}},
        {"unmodified unnamed", unnamed, false, mrNone, true, {}, true, 0, {}},
        {"cancel", named, true, mrCancel, true, {}, false, 0, {}},
        {"no box", named, true, mrNone, true, {}, false, 0, {}},
        {"yes", named, true, mrYes, true, {}, true, 1, {named}},
        {"yes, save fails", named, true, mrYes, false, {}, false, 1, {}},
        {"yes, unnamed, Save As cancelled", unnamed, true, mrYes, true, {}, false, 1, {}},
        {"yes, unnamed, saved as", unnamed, true, mrYes, true, savedAs, true, 1, {savedAs}},
        {"no", named, true, mrNo, true, {}, true, 0, {named}},
        {"no, unnamed", unnamed, true, mrNo, true, {}, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Host.Recent.Clear();
        Host.Saves = 0;
        Host.SaveSucceeds = c.SaveSucceeds;
        Host.SaveAsName = c.SaveAsName;
        QStringList questions;
        // The hook records every question and answers with the case's result, so no real box
        // appears; mrNone stands for a box left unanswered.
        SetMessageDialogHook([&](const TMessageDialogRequest& request) {
            questions.append(request.Msg);
            return c.Answer;
        });
        QPointer<TCardForm> form = &NewWindow(L::BifoldVertical);
        form->Card()->FileName = c.FileName;
        form->UpdateCaption();
        // SetUntitled follows UpdateCaption so the window holds the unnamed state before it is
        // closed.
        if (c.FileName == unnamed)
            form->SetUntitled(3);
        form->Card()->SetModified(c.Modified);
        // close() reports whether the close was accepted; the window itself is only freed by the
        // deferred deletes below.
        EXPECT_EQ(form->close(), c.Closes);
        DeliverDeferredDeletes();
        EXPECT_EQ(form.isNull(), c.Closes);
        EXPECT_EQ(Host.Saves, c.Saves);
        // Only a named file of a window that really closed enters the recent-files list; unnamed
        // documents never do.
        EXPECT_EQ(Host.Recent.FileNames(), c.Recent);
        const QStringList asked{QStringLiteral("Save the document %1?").arg(c.FileName.section('/', -1))};
        EXPECT_EQ(questions, c.Modified ? asked : QStringList());
        // A refused close, a failed save included, leaves the document marked modified.
        if (!c.Closes) {
            EXPECT_TRUE(form->Card()->Modified());
        }
    }
}

TEST_F(CardFormTest, PlusAndMinusRunTheZoomCommands) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    QWidget* canvas = form.DTPWindow()->Canvas();
    // Plus and minus reach the main window's zoom commands once per press; other keys such as 'a'
    // run neither.
    SendCanvasKey(canvas, QEvent::KeyPress, Qt::Key_Plus, QStringLiteral("+"));
    SendCanvasKey(canvas, QEvent::KeyPress, Qt::Key_Minus, QStringLiteral("-"));
    SendCanvasKey(canvas, QEvent::KeyPress, Qt::Key_Minus, QStringLiteral("-"));
    SendCanvasKey(canvas, QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(Host.ZoomIns, 1);
    EXPECT_EQ(Host.ZoomOuts, 2);
}

TEST_F(CardFormTest, PointerPositionIsTheHintWhileRulersShow) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    TDTPWindow& window = *form.DTPWindow();
    window.HorzRuler()->SetCurrentPosition(1500);
    window.VertRuler()->SetCurrentPosition(250);
    form.DTPWindowMouseEnter(&window);
    // Ruler positions 1500 and 250 read as 1.50 and 0.25, with the unit taken from MetricMeasure
    // on each move.
    EXPECT_EQ(window.statusTip(), QStringLiteral("1.50, 0.25 in"));
    MetricMeasure = true;
    form.DTPWindowMouseMove(&window, 0, 10, 10);
    EXPECT_EQ(window.statusTip(), QStringLiteral("1.50, 0.25 cm"));
    form.DTPWindowMouseLeave(&window);
    EXPECT_TRUE(window.statusTip().isEmpty());
    // Leaving clears the hint, and with rulers hidden entering sets none.
    window.SetShowRulers(false);
    form.DTPWindowMouseEnter(&window);
    EXPECT_TRUE(window.statusTip().isEmpty());
}

TEST_F(CardFormTest, CursorForAHandleShowsOnTheCanvas) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    // Each handle cursor maps to the matching Qt shape; crDefault gives the arrow.
    form.SetCursorFor(crSizeNS);
    EXPECT_EQ(form.DTPWindow()->GetCanvasCursor().shape(), Qt::SizeVerCursor);
    form.SetCursorFor(crSizeNWSE);
    EXPECT_EQ(form.DTPWindow()->GetCanvasCursor().shape(), Qt::SizeFDiagCursor);
    form.SetCursorFor(crDefault);
    EXPECT_EQ(form.DTPWindow()->GetCanvasCursor().shape(), Qt::ArrowCursor);
}

TEST_F(CardFormTest, MdiActivationClearsTheSelectionAndDeactivationEndsLinking) {
    QMdiArea area;
    area.resize(900, 700);
    TCardForm& first = NewWindow(L::BifoldVertical, 0, 600, 500);
    TCardForm& second = NewWindow(L::BifoldVertical, 0, 600, 500);
    QMdiSubWindow* firstSub = area.addSubWindow(&first);
    QMdiSubWindow* secondSub = area.addSubWindow(&second);
    area.show();
    // The area is shown and its events flushed before activation is switched.
    FlushCanvasEvents();
    area.setActiveSubWindow(firstSub);
    TTestCardObject& obj = AddObject(first, 0, TRect{100, 100, 200, 200});
    first.Select(&obj);
    Host.Tool = 13;
    // Leaving the first window sets Host.Tool to 0 but keeps its selection; activating it again
    // keeps the tool and clears the selection.
    area.setActiveSubWindow(secondSub);
    EXPECT_EQ(Host.Tool, 0);
    EXPECT_EQ(first.Selection().Count(), 1);
    Host.Tool = 5;
    area.setActiveSubWindow(firstSub);
    EXPECT_EQ(Host.Tool, 5);
    EXPECT_EQ(first.Selection().Count(), 0);
    EXPECT_EQ(obj.Selected(), ssNotSelected);
    // The sub-window shows the document's name.
    first.Card()->FileName = QStringLiteral("Party.DTP");
    first.UpdateCaption();
    EXPECT_EQ(firstSub->windowTitle(), QStringLiteral("Party"));
    // Closing the sub-window asks the document window first.
    first.Card()->SetModified(true);
    SetMessageDialogHook([](const TMessageDialogRequest&) { return int(mrCancel); });
    // The sub-window's close goes to the document window, whose cancelled save question keeps both
    // sub-windows in the area.
    EXPECT_FALSE(firstSub->close());
    EXPECT_EQ(area.subWindowList().size(), 2);
    delete firstSub;
    delete secondSub;
}

} // namespace brevanto
