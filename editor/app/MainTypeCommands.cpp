// The main window's commands that change what a document is: its type and
// description, its banner's width and its business cards' arrangement; and the
// question for the type of a document of an old format.
#include "carddoc/Card.h"
#include "carddoc/CardPreview.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "editor/newdoc/BannerWidthForm.h"
#include "editor/newdoc/BusinessCardTypeForm.h"
#include "editor/newdoc/ConvertCardType.h"
#include "editor/newdoc/ConvertCardTypeQuestion.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/gdi/Bitmap.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/FileNames.h"

#include <cstdint>

#include <QAction>
#include <QMenu>

namespace brevanto {

namespace {

} // namespace

// The commands stand in the File menu after Save As Template; the update shows
// those that fit the active document.
void TMainForm::CreateTypeCommands() {
    auto action = [this](const char* name, const char* caption, const char* hint,
                         void (TMainForm::*execute)()) {
        auto* item = new QAction(QString::fromUtf8(caption), this);
        item->setObjectName(QString::fromLatin1(name));
        item->setStatusTip(QString::fromUtf8(hint));
        connect(item, &QAction::triggered, this,
                [this, execute] { RunEventHandler(this, [=, this] { (this->*execute)(); }); });
        return item;
    };
    AChangeCardType =
        action("AChangeCardType", "Change Document T&ype/Description...",
               "Change the type and description of the document", &TMainForm::AChangeCardTypeExecute);
    AChangeBannerWidth = action("AChangeBannerWidth", "Change &Banner Width...",
                                "Change the width of the banner", &TMainForm::AChangeBannerWidthExecute);
    AChangeBusinessCardType = action("AChangeBusinessCardType", "Change B&usiness Card Type...",
                                     "Change how the business cards sit on their sheet",
                                     &TMainForm::AChangeBusinessCardTypeExecute);
    MChangeSeparator = new QAction(this);
    MChangeSeparator->setObjectName(QStringLiteral("MChangeSeparator"));
    MChangeSeparator->setSeparator(true);
    auto* changeLabelType = findChild<QAction*>(QString::fromLatin1(CommandName(TCommand::AChangeLabelType)));
    const QList<QAction*> items = MFile->actions();
    QAction* before = items.value(items.indexOf(ASaveAsTemplate) + 1);
    MFile->insertSeparator(before);
    MFile->insertActions(before, {AChangeCardType, MChangeSeparator, changeLabelType, AChangeBannerWidth,
                                  AChangeBusinessCardType});
    FOwnedCardTypeQuestion = std::make_unique<TConvertCardTypeQuestion>(this);
    FCardTypeQuestion = FOwnedCardTypeQuestion.get();
}

// The dialog shows the document as it would be previewed if it were saved now.
// OK stores the type and description and counts as a change; Cancel changes
// nothing.
void TMainForm::AChangeCardTypeExecute() {
    TCardForm* form = ActiveCardFormWindow();
    TCard* card = form ? form->Card() : nullptr;
    if (!card)
        return;
    TConvertCardTypeForm dialog(*card, false, this);
    dialog.SetFileName(ExtractFileName(card->FileName).toUpper());
    const TBitmap preview = MakeCardPreview(*card);
    dialog.SetPreview(&preview);
    if (dialog.ShowModal() != mrOk)
        return;
    card->Category = dialog.SelectedCategory();
    card->SetDescription(dialog.Description());
}

// Every page is laid out on the new width, as it is when the document is read.
void TMainForm::AChangeBannerWidthExecute() {
    TCardForm* form = ActiveCardFormWindow();
    TCard* card = form ? form->Card() : nullptr;
    if (!card || card->Layout() != TCardLayout::Banner)
        return;
    TBannerWidthForm dialog(static_cast<uint16_t>(card->Sheet.LabelWidth), MetricMeasure, this);
    if (dialog.ShowModal() != mrOk)
        return;
    card->Sheet.LabelWidth = static_cast<int16_t>(static_cast<uint16_t>(dialog.NewLabelWidth()));
    card->LayoutPages();
    form->UpdatePageExtent();
    form->UpdateScrollRange();
    card->RealignObjects();
    form->RepaintPageView();
    card->SetModified(true);
}

void TMainForm::AChangeBusinessCardTypeExecute() {
    TCardForm* form = ActiveCardFormWindow();
    TCard* card = form ? form->Card() : nullptr;
    if (!card || !IsBusinessCardLayout(card->Layout()))
        return;
    TBusinessCardTypeForm dialog(card->Layout(), this);
    if (dialog.ShowModal() != mrOk)
        return;
    card->SetLayout(dialog.SelectedLayout());
    // The sheet of the arrangement, and the document's card takes its size.
    card->SetupSheet();
    card->SizeFirstPanelToSheet();
    form->UpdatePageExtent();
    form->RepaintPageView();
    card->SetModified(true);
}

} // namespace brevanto
