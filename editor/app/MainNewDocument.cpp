// The main window's New command: the type picker makes the card, a new window
// shows it.
#include "carddoc/Card.h"
#include "carddoc/objects/Headline.h"
#include "carddoc/objects/RichTextObject.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "editor/forms/FormCommands.h"
#include "editor/newdoc/CardCategories.h"
#include "editor/newdoc/CardType.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/WindowUpdateLock.h"

#include <set>

namespace brevanto {

namespace {

constexpr int NonameNumbers = 100;
// Numbers of unnamed windows above 99 are read back from their captions too.
constexpr int HighestNonameNumber = 103;
const QString DefaultTextFont = QStringLiteral("Arial");
constexpr int16_t DefaultTextSize = 12;

// The text a new document's text frames start with; empty for none.
QString DefaultFrameText(TCardCategory type) {
    if (type == ctNewsletter)
        return QStringLiteral("Newsletter text...");
    if (type == ctBrochure)
        return QStringLiteral("Brochure text...");
    return QString();
}

} // namespace

void TMainForm::ANewExecute() {
    std::unique_ptr<TCard> card;
    TCardCategory type = 0;
    bool fromTemplate = false;
    {
        TCardTypeForm picker(*this, this);
        CardTypeForm = &picker;
        if (picker.Execute() != mrOk)
            return;
        fromTemplate = picker.TemplateUsed();
        // A document made from a template opens as the last one made without.
        if (!fromTemplate)
            FNewDocumentLayout = picker.NewLayout();
        type = picker.SelectedCategory();
        card = picker.TakeNewCard();
    }
    if (!card)
        return;
    card->SetModified(true);
    ShowNewDocument(std::move(card), type, fromTemplate);
}

int TMainForm::FreeNonameNumber() const {
    std::set<int> taken;
    for (TCardForm* form : CardFormList()) {
        const int number = form->NonameNumber();
        if (number >= 0 && number <= HighestNonameNumber)
            taken.insert(number);
    }
    for (int number = 0; number < NonameNumbers; ++number) {
        if (!taken.count(number))
            return number;
    }
    return -1;
}

void TMainForm::ShowNewDocument(std::unique_ptr<TCard> card, TCardCategory type, bool fromTemplate) {
    const int number = FreeNonameNumber();
    TCardForm* shown = nullptr;
    {
        TWindowUpdateGuard lock(this);
        // Until it joins the area the window is freed, with the card, on a failure.
        auto form = std::make_unique<TCardForm>(*this);
        form->SetCard(std::move(card));
        const QString frameText = fromTemplate ? QString() : DefaultFrameText(type);
        form->Card()->ForEachCardObject([&](TCardObject& obj) {
            if (auto* frame = dynamic_cast<TRichTextObject*>(&obj); frame && !frameText.isEmpty())
                frame->InsertText(frameText, DefaultTextFont, DefaultTextSize);
            else if (auto* headline = dynamic_cast<THeadlineObject*>(&obj))
                headline->ParseReplacements();
            obj.Realign();
        });
        if (number >= 0)
            form->SetUntitled(number);
        else
            form->UpdateCaption();
        form->SetCursorFor(ToolCursors[FToolMode]);
        shown = form.get();
        AddCardForm(form.release());
    }
    UpdateWindowActions();
    if (fromTemplate && shown->Card())
        PersonalizeCard(*shown->Card(), *shown, shown->ShownPanels());
}

} // namespace brevanto
