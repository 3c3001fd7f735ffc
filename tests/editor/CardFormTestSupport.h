#pragma once

#include "editor/CardFormHost.h"
#include "editor/CardWin.h"
#include "foundation/dialogs/LastUsed.h"
#include "platform/printer/PrintDialog.h"
#include "tests/carddoc/CardTestSupport.h"

#include <vector>

#include <QImage>
#include <QPointer>
#include <QString>

namespace brevanto {

// The main window as a document window sees it.
class FakeCardFormHost : public TCardFormHost {
public:
    TCardLayout NewDocumentLayout() const override { return Layout; }
    bool ShowRulersChecked() const override { return ShowRulers; }
    bool ShowGridChecked() const override { return ShowGrid; }
    int ToolMode() const override { return Tool; }
    void SetToolMode(int mode) override { Tool = mode; }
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
    int Tool = 0;
    int Saves = 0;
    bool SaveSucceeds = true;
    QString SaveAsName;
    TLastUsed Recent;
    int ZoomIns = 0;
    int ZoomOuts = 0;
    TPrintDialog Print;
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
