#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace brevanto {

inline constexpr int CustomDictionaryHelpContext = 10035;

// "Edit Custom Dictionary": the words of the user's dictionary, sorted, with
// Add and Delete. The caller fills it and takes the words back after OK.
class TEditCustomDictionaryForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditCustomDictionaryForm(QWidget* parent = nullptr);

    void SetWords(const QStringList& words);
    QStringList Words() const;

    QListWidget* WordList = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Delete = nullptr;

    // The word is added in capitals and becomes current; a blank word adds nothing.
    void AddWord(const QString& word);
    void AddClick();
    void DeleteClick();

private:
    void UpdateButtons();
};

} // namespace brevanto
