#include "tests/editor/CardFormTestSupport.h"

#include "carddoc/CardPanel.h"
#include "foundation/canvas/DTPWin.h"
#include "tests/foundation/canvas/CanvasTestSupport.h"

#include <algorithm>

namespace brevanto {

bool FakeCardFormHost::SaveCardForm(TCardForm& form) {
    ++Saves;
    if (!SaveSucceeds)
        return false;
    if (form.NonameNumber() != -1) {
        if (SaveAsName.isEmpty())
            return false;
        form.Card()->FileName = SaveAsName;
        form.SetNamed();
        form.UpdateCaption();
    }
    form.Card()->SetModified(false);
    return true;
}

void CardFormTest::TearDown() {
    for (const QPointer<TCardForm>& form : FWindows)
        delete form.data();
    FWindows.clear();
    CardModelTest::TearDown();
}

TCardForm& CardFormTest::EmptyWindow(TCardLayout layout) {
    Host.Layout = layout;
    auto* form = new TCardForm(Host);
    FWindows.emplace_back(form);
    Main.Windows.push_back(form);
    QObject::connect(form, &QObject::destroyed, [this, form] {
        Main.Windows.erase(std::remove(Main.Windows.begin(), Main.Windows.end(), form), Main.Windows.end());
    });
    return *form;
}

TCardForm& CardFormTest::NewWindow(TCardLayout layout, TCardCategory category, int width, int height) {
    TCardForm& form = EmptyWindow(layout);
    form.resize(width, height);
    form.SetCard(std::make_unique<TCard>(layout, category));
    form.show();
    FlushCanvasEvents();
    return form;
}

TTestCardObject& CardFormTest::AddObject(TCardForm& form, int panel, const TRect& bounds) {
    auto obj = std::make_unique<TTestCardObject>();
    obj->SetBounds(bounds);
    TTestCardObject& added = *obj;
    form.Card()->GetPage(form.CurrentPage())->GetPanel(panel)->AddObject(std::move(obj));
    return added;
}

QImage CardFormTest::RenderPageView(TCardForm& form, const QString& name) {
    FlushCanvasEvents();
    return GrabAndKeep(form.DTPWindow()->Canvas()->Surface(), name);
}

} // namespace brevanto
