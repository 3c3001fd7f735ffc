#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QListWidget;
class QPushButton;
class TChantSR;
class TStringDialog;

namespace brevanto {

inline constexpr int ModifyUsersHelpContext = 10052;
inline constexpr const char* SSpeechUserAlreadyExists = "That user already exists.";
inline constexpr const char* SDeleteSpeechUser = "Delete the user named %s?";

// "Modify Speech Recognition Users": the users of the speech kit, the active one
// marked " (Active)"; adds, deletes and makes active through the kit at once.
class TModifyUsersForm : public QDialog {
    Q_OBJECT
public:
    TModifyUsersForm(TChantSR& kit, QWidget* parent = nullptr);

    QListWidget* UserList = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* MakeActiveButton = nullptr;
    TStringDialog* UserNameDialog = nullptr;

    // The list index of the active user; -1 for none.
    int ActiveIndex() const { return FActiveIndex; }
    // The user of line index, without the mark.
    QString UserName(int index) const;

    void AAddExecute();
    // A name (trimmed) that a user has already, in any letter case, is refused.
    void AddUser(const QString& name);
    void ADeleteExecute();
    void AMakeActiveExecute();
    void UpdateButtons();

private:
    TChantSR& FKit;
    int FActiveIndex = -1;
};

} // namespace brevanto
