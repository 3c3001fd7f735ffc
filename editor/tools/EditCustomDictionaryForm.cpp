/*
 * Builds the dictionary dialog and drives it: the Add button runs AddClick, which asks AddDialog
 * for a word and passes it to AddWord, and the Delete button runs DeleteClick. Changes end in
 * UpdateButtons, so Delete is enabled only while the list holds words. EditCustomDictionary loads
 * the word file into Words, shows the dialog modally and saves the list only after OK.
 */
#include "editor/tools/EditCustomDictionaryForm.h"

#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/TextFiles.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>
#include <memory>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brevanto {

namespace {

constexpr int WordListLines = 15;

} // namespace

TEditCustomDictionaryForm::TEditCustomDictionaryForm(QWidget* parent) : TDialog(parent), AddDialog(this) {
    setWindowTitle(QStringLiteral("Edit Custom Dictionary"));
    SetHelpContext(EditCustomDictionaryHelpContext);
    LWords = new QLabel(QStringLiteral("&Words in custom dictionary:"), this);
    Words = new TDragListBox(this);
    Words->setObjectName(QStringLiteral("Words"));
    Words->SetSorted(true);
    Words->SetLines(WordListLines);
    LWords->setBuddy(Words);
    Add = new TBitBtn(this);
    Add->setText(QStringLiteral("&Add..."));
    Delete = new TBitBtn(this);
    Delete->setText(QStringLiteral("&Delete"));
    OK = new TOKButton(this);
    Cancel = new TCancelButton(this);
    Help = new THelpButton(this);
    connect(Add, &QAbstractButton::clicked, this, [this] { RunEventHandler(this, [this] { AddClick(); }); });
    connect(Delete, &QAbstractButton::clicked, this,
            [this] { RunEventHandler(this, [this] { DeleteClick(); }); });
    AddDialog.SetCaption(QStringLiteral("Add Word"));
    AddDialog.SetPrompt(QStringLiteral("Word to add:"));
    // The dialog already capitalises and refuses blanks; AddWord trims, capitalises and refuses
    // blanks again for words that reach it by other ways.
    AddDialog.SetCharCase(ecUpperCase);
    AddDialog.SetAcceptBlank(false);
    // The word list is a file of the system's code page.
    AddDialog.SetAnsiOnly(true);

    auto* side = new QVBoxLayout;
    for (QWidget* button : {static_cast<QWidget*>(Add), static_cast<QWidget*>(Delete)})
        side->addWidget(button);
    side->addStretch();
    for (QWidget* button :
         {static_cast<QWidget*>(OK), static_cast<QWidget*>(Cancel), static_cast<QWidget*>(Help)})
        side->addWidget(button);
    auto* list = new QVBoxLayout;
    list->addWidget(LWords);
    list->addWidget(Words, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(list, 1);
    layout->addLayout(side);
}

void TEditCustomDictionaryForm::BeforeShowModal() {
    // Making the first word current gives Delete a target as soon as the dialog opens.
    if (Words->Count() > 0)
        Words->SetItemIndex(0);
    UpdateButtons();
}

void TEditCustomDictionaryForm::UpdateButtons() {
    Delete->setEnabled(Words->Count() > 0);
}

void TEditCustomDictionaryForm::AddClick() {
    // Clears the previous word so each prompt starts empty.
    AddDialog.SetText(QString());
    if (AddDialog.Execute())
        AddWord(AddDialog.Text());
    UpdateButtons();
}

void TEditCustomDictionaryForm::AddWord(const QString& word) {
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty())
        return;
    // With the list sorted, AddItem's result is the row where the word landed, and that row
    // becomes current.
    Words->SetItemIndex(Words->AddItem(trimmed.toUpper()));
    UpdateButtons();
}

void TEditCustomDictionaryForm::DeleteClick() {
    const int index = Words->ItemIndex();
    if (index < 0)
        return;
    // takeItem detaches the row; the unique_ptr then deletes it.
    std::unique_ptr<QListWidgetItem> removed(Words->takeItem(index));
    // Example: deleting row 4 of five words leaves four, and min(4, 3) makes the new last word
    // current; deleting the only word gives -1, so nothing is current.
    Words->SetItemIndex(std::min(index, Words->Count() - 1));
    UpdateButtons();
}

bool EditCustomDictionary(const QString& wordFile, QWidget* parent) {
    TEditCustomDictionaryForm form(parent);
    if (QFileInfo::exists(wordFile))
        form.Words->SetItems(LoadStringsFromFile(wordFile));
    if (form.ShowModal() != mrOk)
        return false;
    SaveStringsToFile(wordFile, form.Words->Items());
    return true;
}

} // namespace brevanto
