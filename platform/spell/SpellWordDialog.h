#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// What the user chose in the word dialog: the dialog's result code.
enum TSpellResult : int {
    srCancel = 2,
    srChange = 20,
    srAdd = 21,
    srIgnore = 22,
    srIgnoreAll = 23,
    srChangeAll = 24,
};

// Shows a word the dictionary does not know with the suggestions for it and lets
// the user change it (once or everywhere), add it to the user's dictionary, ignore
// it (once or everywhere) or cancel the check. Closing the window cancels.
class TSpellWordDialog : public QDialog {
    Q_OBJECT

public:
    TSpellWordDialog(const QString& word, const QStringList& suggestions, QWidget* parent = nullptr);

    // The word as the user left it: the replacement after Change and Change All,
    // the word shown for every other choice.
    QString Word() const;

    QLabel* NotFound = nullptr;
    QLineEdit* ChangeTo = nullptr;
    QListWidget* Suggestions = nullptr;
    QPushButton* ChangeButton = nullptr;
    QPushButton* ChangeAllButton = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* IgnoreButton = nullptr;
    QPushButton* IgnoreAllButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void reject() override;

private:
    QPushButton* AddResultButton(const QString& caption, TSpellResult result);
    void UpdateButtons();

    QString FWord;
};
