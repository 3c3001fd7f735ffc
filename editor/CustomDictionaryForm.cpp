/*
 * The dialog keeps the words in a sorted QListWidget. SetWords loads trimmed, non-blank words and
 * selects the first. AddClick asks for a word and hands it to AddWord, and DeleteClick removes the
 * current row and selects its neighbour. Words reads the list back in its sorted order. Each
 * change ends in UpdateButtons, so Delete is enabled only while there are words. The Add and
 * Delete handlers run through RunEventHandler.
 */
#include "editor/CustomDictionaryForm.h"

#include "foundation/dialogs/InputDialog.h"
#include "platform/rtl/EventBoundary.h"

#include <memory>

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevanto {

TEditCustomDictionaryForm::TEditCustomDictionaryForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Edit Custom Dictionary"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Words in custom dictionary:"), this);
    WordList = new QListWidget(this);
    // With sorting on, an added item lands in order rather than at the end, which is why AddWord
    // selects it by item, not by row.
    WordList->setSortingEnabled(true);
    label->setBuddy(WordList);
    layout->addWidget(label);
    layout->addWidget(WordList);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Add = buttons->addButton(QStringLiteral("&Add..."), QDialogButtonBox::ActionRole);
    Delete = buttons->addButton(QStringLiteral("&Delete"), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Add, &QPushButton::clicked, this, [this] { RunEventHandler(this, [this] { AddClick(); }); });
    connect(Delete, &QPushButton::clicked, this,
            [this] { RunEventHandler(this, [this] { DeleteClick(); }); });
    UpdateButtons();
}

void TEditCustomDictionaryForm::SetWords(const QStringList& words) {
    WordList->clear();
    // Words are trimmed but keep their case here; only AddWord upper-cases.
    for (const QString& word : words) {
        if (!word.trimmed().isEmpty())
            WordList->addItem(word.trimmed());
    }
    // -1 leaves an empty list with no current row.
    WordList->setCurrentRow(WordList->count() > 0 ? 0 : -1);
    UpdateButtons();
}

QStringList TEditCustomDictionaryForm::Words() const {
    QStringList words;
    for (int i = 0; i < WordList->count(); ++i)
        words.append(WordList->item(i)->text());
    return words;
}

void TEditCustomDictionaryForm::AddWord(const QString& word) {
    // A word already in the list is added a second time.
    const QString upper = word.trimmed().toUpper();
    if (upper.isEmpty())
        return;
    auto* item = new QListWidgetItem(upper);
    WordList->addItem(item);
    WordList->setCurrentItem(item);
    UpdateButtons();
}

void TEditCustomDictionaryForm::AddClick() {
    QString word;
    // word starts empty and is used only when InputString returns true.
    if (InputString(QStringLiteral("Add Word"), QStringLiteral("Word to add:"), word, 0, InputUpperCase))
        AddWord(word);
}

void TEditCustomDictionaryForm::DeleteClick() {
    const int row = WordList->currentRow();
    if (row < 0)
        return;
    // takeItem takes the item out and hands it over; the temporary unique_ptr deletes it at the
    // end of the statement.
    std::unique_ptr<QListWidgetItem>(WordList->takeItem(row));
    // Deleting row 4 of 5 leaves 4 words, so row min(4, 3) = 3 becomes current. Deleting the only
    // word gives min(0, -1) = -1, so nothing is current.
    WordList->setCurrentRow(std::min(row, WordList->count() - 1));
    UpdateButtons();
}

void TEditCustomDictionaryForm::UpdateButtons() {
    // Add stays enabled always.
    Delete->setEnabled(WordList->count() > 0);
}

} // namespace brevanto
