/*
 * Builds the modal dialog for one unknown word: a label showing it, an edit prefilled with the
 * first suggestion (or the word itself), the suggestion list, and one button per TSpellResult
 * whose click ends the dialog with that code. Choosing a suggestion copies it into the edit,
 * double-clicking one clicks Change, and both Change buttons are enabled only while the edit holds
 * non-blank text. After exec, Word() uses the result code to choose between the edited text and
 * the word the dialog was given.
 */
#include "platform/spell/SpellWordDialog.h"

#include "platform/rtl/EventBoundary.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSpellWordDialog::TSpellWordDialog(const QString& word, const QStringList& suggestions, QWidget* parent)
    : QDialog(parent), FWord(word) {
    setWindowTitle(QStringLiteral("Spelling"));
    resize(420, 260);

    NotFound = new QLabel(word, this);
    NotFound->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // With no suggestions the edit starts with the word itself, so Change stays usable and would
    // leave the word as it is.
    ChangeTo = new QLineEdit(suggestions.isEmpty() ? word : suggestions.first(), this);
    Suggestions = new QListWidget(this);
    Suggestions->addItems(suggestions);
    // This runs before the currentTextChanged connection below, so no handler fires; the edit
    // already holds the same text.
    if (!suggestions.isEmpty())
        Suggestions->setCurrentRow(0);

    auto* words = new QGridLayout;
    auto* notFoundLabel = new QLabel(QStringLiteral("Not in dictionary:"), this);
    auto* changeToLabel = new QLabel(QStringLiteral("C&hange to:"), this);
    // The buddy lets the label's mnemonic (Alt+H) move focus to the edit; the same holds for the
    // list below.
    changeToLabel->setBuddy(ChangeTo);
    auto* suggestionsLabel = new QLabel(QStringLiteral("Su&ggestions:"), this);
    suggestionsLabel->setBuddy(Suggestions);
    words->addWidget(notFoundLabel, 0, 0);
    words->addWidget(NotFound, 0, 1);
    words->addWidget(changeToLabel, 1, 0);
    words->addWidget(ChangeTo, 1, 1);
    words->addWidget(suggestionsLabel, 2, 0, Qt::AlignTop);
    words->addWidget(Suggestions, 2, 1);

    auto* buttons = new QVBoxLayout;
    // The order of creation is the order of the buttons from top to bottom.
    ChangeButton = AddResultButton(QStringLiteral("&Change"), srChange);
    ChangeAllButton = AddResultButton(QStringLiteral("Change A&ll"), srChangeAll);
    AddButton = AddResultButton(QStringLiteral("&Add"), srAdd);
    IgnoreButton = AddResultButton(QStringLiteral("&Ignore"), srIgnore);
    IgnoreAllButton = AddResultButton(QStringLiteral("Ig&nore All"), srIgnoreAll);
    CancelButton = AddResultButton(QStringLiteral("Cancel"), srCancel);
    for (QPushButton* button :
         {ChangeButton, ChangeAllButton, AddButton, IgnoreButton, IgnoreAllButton, CancelButton})
        buttons->addWidget(button);
    buttons->addStretch();
    // Every button has autoDefault turned off, so Enter means Change wherever the focus is.
    ChangeButton->setDefault(true);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(words, 1);
    layout->addLayout(buttons);

    connect(Suggestions, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        RunEventHandler(this, [&] {
            // An empty current text, as when the list has no current row, leaves whatever the user
            // typed.
            if (!text.isEmpty())
                ChangeTo->setText(text);
        });
    });
    connect(Suggestions, &QListWidget::itemDoubleClicked, this,
            [this] { RunEventHandler(this, [&] { ChangeButton->click(); }); });
    connect(ChangeTo, &QLineEdit::textChanged, this,
            [this] { RunEventHandler(this, [&] { UpdateButtons(); }); });
    // Sets the initial state, since the textChanged connection only reacts to later edits.
    UpdateButtons();
}

QString TSpellWordDialog::Word() const {
    // Before the dialog has finished, result() holds no change code, so the word given is
    // returned.
    bool changed = result() == srChange || result() == srChangeAll;
    return changed ? ChangeTo->text() : FWord;
}

void TSpellWordDialog::reject() {
    // Esc and closing the window both call reject; this makes them end with srCancel rather than
    // QDialog's plain rejected code of 0.
    done(srCancel);
}

QPushButton* TSpellWordDialog::AddResultButton(const QString& caption, TSpellResult result) {
    auto* button = new QPushButton(caption, this);
    // Without this, a button that takes the focus would become the default and take Enter from
    // Change.
    button->setAutoDefault(false);
    // result is captured by value because the lambda runs long after this call returns.
    connect(button, &QPushButton::clicked, this,
            [this, result] { RunEventHandler(this, [&] { done(result); }); });
    return button;
}

// A change to nothing would delete the word; the user deletes words in the text.
void TSpellWordDialog::UpdateButtons() {
    // Trimming means a replacement of only blanks, such as "  ", also disables both Change
    // buttons.
    bool hasReplacement = !ChangeTo->text().trimmed().isEmpty();
    ChangeButton->setEnabled(hasReplacement);
    ChangeAllButton->setEnabled(hasReplacement);
}
