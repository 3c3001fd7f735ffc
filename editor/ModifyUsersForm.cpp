/*
 * Lets the user manage the speech kit's users. The list shows the kit's speakers, with
 * SSpeechActive appended to the active one's row, and FActiveIndex records that row. Each button
 * changes the kit at once and then updates the list text, FActiveIndex and the buttons together,
 * so that UserName can always strip the mark from the active row.
 */
#include "editor/ModifyUsersForm.h"

#include "editor/SpeechCommands.h"
#include "foundation/dialogs/StringDialog.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/speech/ChantSR.h"

#include <algorithm>
#include <memory>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevanto {

TModifyUsersForm::TModifyUsersForm(TChantSR& kit, QWidget* parent) : QDialog(parent), FKit(kit) {
    setWindowTitle(QStringLiteral("Modify Speech Recognition Users"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Users:"), this);
    UserList = new QListWidget(this);
    label->setBuddy(UserList);
    left->addWidget(label);
    left->addWidget(UserList);
    layout->addLayout(left, 1);
    auto* buttons = new QVBoxLayout;
    auto button = [&](const char* caption, void (TModifyUsersForm::*execute)()) {
        auto* item = new QPushButton(QString::fromUtf8(caption), this);
        connect(item, &QPushButton::clicked, this,
                [this, execute] { RunEventHandler(this, [=, this] { (this->*execute)(); }); });
        buttons->addWidget(item);
        return item;
    };
    AddButton = button("&Add User...", &TModifyUsersForm::AAddExecute);
    DeleteButton = button("&Delete User", &TModifyUsersForm::ADeleteExecute);
    MakeActiveButton = button("&Make Active", &TModifyUsersForm::AMakeActiveExecute);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    buttons->addStretch();
    layout->addLayout(buttons);
    UserNameDialog = new TStringDialog(this);
    UserNameDialog->SetCaption(QStringLiteral("New User Name"));
    UserNameDialog->SetPrompt(QStringLiteral("Name:"));

    QStringList users = FKit.GetSpeakers();
    // A current speaker missing from the list leaves FActiveIndex at -1, so no row is marked and
    // row -1 clears the selection.
    FActiveIndex = int(users.indexOf(FKit.GetSpeaker()));
    if (FActiveIndex >= 0)
        users[FActiveIndex] += QString::fromUtf8(SSpeechActive);
    UserList->addItems(users);
    UserList->setCurrentRow(FActiveIndex);
    connect(UserList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    UpdateButtons();
}

QString TModifyUsersForm::UserName(int index) const {
    QString name = UserList->item(index)->text();
    if (index == FActiveIndex)
        name.chop(qsizetype(qstrlen(SSpeechActive)));
    return name;
}

void TModifyUsersForm::AAddExecute() {
    UserNameDialog->SetText(QString());
    if (UserNameDialog->Execute())
        AddUser(UserNameDialog->Text());
}

void TModifyUsersForm::AddUser(const QString& name) {
    const QString trimmed = name.trimmed();
    for (int i = 0; i < UserList->count(); ++i) {
        // Names are compared without the mark and in any letter case, so "anna" is refused while
        // "Anna" exists, whether active or not.
        if (UserName(i).compare(trimmed, Qt::CaseInsensitive) == 0) {
            ErrorBox(QString::fromUtf8(SSpeechUserAlreadyExists));
            return;
        }
    }
    FKit.AddSpeaker(trimmed);
    UserList->addItem(trimmed);
    UserList->setCurrentRow(UserList->count() - 1);
    // The new user is on the selected last row and is not yet active, so adding always makes it
    // the active user.
    AMakeActiveExecute();
}

void TModifyUsersForm::ADeleteExecute() {
    const int row = UserList->currentRow();
    if (row < 0 || row == FActiveIndex)
        return;
    const QString name = UserName(row);
    if (!ConfirmDefaultNoFmt(QString::fromUtf8(SDeleteSpeechUser), {name}))
        return;
    FKit.DeleteSpeaker(name);
    // The taken item is owned by the temporary unique_ptr and deleted at the end of this
    // statement.
    std::unique_ptr<QListWidgetItem>(UserList->takeItem(row));
    // Rows below the deleted one move up: with the active user on row 2, deleting row 0 leaves it
    // on row 1.
    if (FActiveIndex > row)
        --FActiveIndex;
    // The selection stays on the same row, or moves to the new last row when the last row was
    // deleted.
    UserList->setCurrentRow(std::min(row, UserList->count() - 1));
    UpdateButtons();
}

void TModifyUsersForm::AMakeActiveExecute() {
    const int row = UserList->currentRow();
    if (row < 0 || row == FActiveIndex)
        return;
    if (FActiveIndex >= 0)
        UserList->item(FActiveIndex)->setText(UserName(FActiveIndex));
    // This row is not the active one, so its text carries no mark and is the plain name.
    const QString name = UserList->item(row)->text();
    FKit.SetSpeaker(name);
    FActiveIndex = row;
    UserList->item(row)->setText(name + QString::fromUtf8(SSpeechActive));
    UpdateButtons();
}

void TModifyUsersForm::UpdateButtons() {
    const int row = UserList->currentRow();
    // Delete needs a selected row other than the active one and at least two users; Make Active
    // needs only the first condition.
    DeleteButton->setEnabled(UserList->count() >= 2 && row >= 0 && row != FActiveIndex);
    MakeActiveButton->setEnabled(row >= 0 && row != FActiveIndex);
}

} // namespace brevanto
