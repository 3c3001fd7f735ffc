#pragma once

#include "foundation/dialogs/StringDialog.h"

#include <cstdint>

#include <QDialog>

class QAction;
class QLabel;
class QPushButton;
class TBitBtn;
class TChantSR;
class TDragListBox;

namespace brevanto {

inline constexpr int ModifyUsersHelpContext = 10052;
inline constexpr const char* SActiveUserSuffix = " (Active)";
inline constexpr const char* SUserExists = "That user already exists.";
inline constexpr const char* SConfirmDeleteUser = "Delete the user named %s?";

// "Modify Speech Recognition Users": the speakers of the speech kit, the active
// one marked " (Active)"; users are added (and made active), deleted (never the
// active one, nor the last) and made active, each at once in the kit.
class TModifyUsersForm : public QDialog {
    Q_OBJECT
public:
    explicit TModifyUsersForm(TChantSR& speech, QWidget* parent = nullptr);

    QLabel* LUsers = nullptr;
    TDragListBox* UserList = nullptr;
    QAction* AAdd = nullptr;
    QAction* ADelete = nullptr;
    QAction* AMakeActive = nullptr;
    QPushButton* BAdd = nullptr;
    QPushButton* BDelete = nullptr;
    QPushButton* BMakeActive = nullptr;
    TBitBtn* Close = nullptr;
    TBitBtn* Help = nullptr;
    TStringDialog UserNameDialog;

    int32_t ActiveIndex() const { return FActiveIndex; }
    // The name on line index, without the active mark.
    QString UserName(int index) const;

    void AAddExecute();
    // A name (trimmed) that a user has already, in any letter case, is refused;
    // a new user is added and made active.
    void AddUser(const QString& name);
    void ADeleteExecute();
    void AMakeActiveExecute();
    // Delete needs two users and a current line that is not the active one; Make
    // Active a current line that is not the active one.
    void ActionManagerUpdate();

private:
    QPushButton* ActionButton(QAction* action);

    TChantSR& FSpeech;
    int32_t FActiveIndex = -1;
};

} // namespace brevanto
