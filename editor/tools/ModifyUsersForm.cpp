/*
 * Lets the user add, delete and choose the active speech recognition user held by a TChantSR. The
 * list shows the names in speaker order with a suffix on the active row, whose index FActiveIndex
 * tracks, and UserName strips that suffix again. Three actions drive buttons made by ActionButton,
 * and ActionManagerUpdate, run on each change of the current row, enables them. Each action
 * updates FSpeech and the list together so that rows and FActiveIndex stay in step.
 */
#include "editor/tools/ModifyUsersForm.h"

#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/utilities/StringRoutines.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/speech/ChantSR.h"

#include <algorithm>
#include <memory>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevanto {

namespace {

constexpr int UserListLines = 10;

QString ActiveSuffix() {
    return QString::fromLatin1(SActiveUserSuffix);
}

} // namespace

TModifyUsersForm::TModifyUsersForm(TChantSR& speech, QWidget* parent)
    : QDialog(parent), UserNameDialog(this), FSpeech(speech) {
    setWindowTitle(QStringLiteral("Modify Speech Recognition Users"));
    LUsers = new QLabel(QStringLiteral("&Users:"), this);
    UserList = new TDragListBox(this);
    UserList->setObjectName(QStringLiteral("UserList"));
    UserList->SetLines(UserListLines);
    LUsers->setBuddy(UserList);
    AAdd = new QAction(QStringLiteral("&Add User..."), this);
    ADelete = new QAction(QStringLiteral("&Delete User"), this);
    AMakeActive = new QAction(QStringLiteral("&Make Active"), this);
    connect(AAdd, &QAction::triggered, this, [this] { RunEventHandler(this, [this] { AAddExecute(); }); });
    connect(ADelete, &QAction::triggered, this,
            [this] { RunEventHandler(this, [this] { ADeleteExecute(); }); });
    connect(AMakeActive, &QAction::triggered, this,
            [this] { RunEventHandler(this, [this] { AMakeActiveExecute(); }); });
    BAdd = ActionButton(AAdd);
    BDelete = ActionButton(ADelete);
    BMakeActive = ActionButton(AMakeActive);
    Close = new TCloseButton(this);
    Help = new THelpButton(this);
    Help->SetHelpContext(ModifyUsersHelpContext);
    UserNameDialog.SetCaption(QStringLiteral("New User Name"));
    UserNameDialog.SetPrompt(QStringLiteral("Name:"));
    UserNameDialog.SetCharCase(ecNormal);
    UserNameDialog.SetAcceptBlank(false);

    const QStringList users = FSpeech.GetSpeakers();
    // indexOf gives -1 when the current speaker is not among the speakers, and then no row is
    // marked or selected.
    FActiveIndex = int32_t(users.indexOf(FSpeech.GetSpeaker()));
    for (int i = 0; i < users.size(); ++i)
        UserList->AddItem(i == FActiveIndex ? users[i] + ActiveSuffix() : users[i]);
    if (FActiveIndex >= 0)
        UserList->SetItemIndex(FActiveIndex);
    connect(UserList, &QListWidget::currentRowChanged, this, [this] { ActionManagerUpdate(); });

    auto* side = new QVBoxLayout;
    for (QWidget* button : std::initializer_list<QWidget*>{BAdd, BDelete, BMakeActive})
        side->addWidget(button);
    side->addStretch();
    side->addWidget(Close);
    side->addWidget(Help);
    auto* list = new QVBoxLayout;
    list->addWidget(LUsers);
    list->addWidget(UserList, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(list, 1);
    layout->addLayout(side);
    ActionManagerUpdate();
}

QPushButton* TModifyUsersForm::ActionButton(QAction* action) {
    auto* button = new QPushButton(action->text(), this);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // The button copies the action's text once and then follows its enabled state through changed.
    connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

QString TModifyUsersForm::UserName(int index) const {
    QString name = UserList->ItemText(index);
    // Only the active row loses the suffix, so another name that ends in it keeps it.
    if (index == FActiveIndex && name.endsWith(ActiveSuffix()))
        name.chop(ActiveSuffix().size());
    return name;
}

void TModifyUsersForm::AAddExecute() {
    UserNameDialog.SetText(QString());
    if (UserNameDialog.Execute())
        AddUser(UserNameDialog.Text());
}

void TModifyUsersForm::AddUser(const QString& text) {
    const QString name = TrimSpaces(text);
    for (int i = 0; i < UserList->Count(); ++i) {
        // Names compare without case: adding anna when Anna exists shows an error and adds
        // nothing.
        if (UserName(i).compare(name, Qt::CaseInsensitive) == 0) {
            ErrorBox(QString::fromLatin1(SUserExists));
            return;
        }
    }
    FSpeech.AddSpeaker(name);
    UserList->SetItemIndex(UserList->AddItem(name));
    // The new row is current, so the new user becomes the active one at once.
    AMakeActiveExecute();
}

void TModifyUsersForm::ADeleteExecute() {
    const int index = UserList->ItemIndex();
    // The active user is not deleted here even when this runs with the action disabled.
    if (index < 0 || index == FActiveIndex)
        return;
    const QString name = UserName(index);
    if (!ConfirmDefaultNoFmt(QString::fromLatin1(SConfirmDeleteUser), {name}))
        return;
    FSpeech.DeleteSpeaker(name);
    std::unique_ptr<QListWidgetItem> removed(UserList->takeItem(index));
    // Rows below the removed one move up: with the active user at row 3, deleting row 1 makes it
    // row 2.
    if (FActiveIndex > index)
        --FActiveIndex;
    UserList->SetItemIndex(std::min(index, UserList->Count() - 1));
    ActionManagerUpdate();
}

void TModifyUsersForm::AMakeActiveExecute() {
    const int index = UserList->ItemIndex();
    if (index < 0)
        return;
    // The old active row gets its bare name back first; the bound check covers -1 when no row is
    // active.
    if (FActiveIndex >= 0 && FActiveIndex < UserList->Count())
        UserList->item(FActiveIndex)->setText(UserName(FActiveIndex));
    FActiveIndex = index;
    // The row's text is read before the suffix is added, so the speaker gets the bare name.
    FSpeech.SetSpeaker(UserList->ItemText(index));
    UserList->item(index)->setText(UserList->ItemText(index) + ActiveSuffix());
    ActionManagerUpdate();
}

void TModifyUsersForm::ActionManagerUpdate() {
    const int index = UserList->ItemIndex();
    const bool notActive = index >= 0 && index != FActiveIndex;
    // Deleting needs a selected row that is not the active one and at least two users; with two
    // users and one of them active, only the other can go.
    ADelete->setEnabled(UserList->Count() >= 2 && notActive);
    AMakeActive->setEnabled(notActive);
}

} // namespace brevanto
