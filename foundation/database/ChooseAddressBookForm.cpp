/*
 * Shows the address books that FindUsualAddressBooks reports as rows of a list, each row keeping
 * its path under PathRole, and lets the user add another vCard file or folder through the two
 * browse dialogs. ChoosePlace is the single way a path gets chosen, by the constructor for the
 * current book and by both browse handlers: it selects a matching row or inserts a new one at the
 * top. The OK button is enabled only while a row is current, and Location reads that row's path.
 * CloseQuery checks that path with AddressBookProblem before an OK close is allowed.
 */
#include "foundation/database/ChooseAddressBookForm.h"

#include "foundation/database/Address.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/addressbook/AddressBookPlaces.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/rtl/EventBoundary.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The shown text carries notes after the path, so the bare path is stored under this role and is
// what Location and ChoosePlace compare.
constexpr int PathRole = Qt::UserRole;

// "/home/ann/Contacts.vcf (30 cards)", "/home/ann/Contacts (folder, 12 cards)".
QString PlaceText(const TAddressBookPlace& place) {
    QStringList notes;
    if (place.Folder)
        notes.append(QStringLiteral("folder"));
    // A negative count adds no note, so a file that is not a folder and has a count of -1 shows as
    // its bare path.
    if (place.Cards >= 0)
        notes.append(place.Cards == 1 ? QStringLiteral("1 card") : QStringLiteral("%1 cards").arg(place.Cards));
    return notes.isEmpty() ? place.Path : QStringLiteral("%1 (%2)").arg(place.Path, notes.join(QStringLiteral(", ")));
}

template <typename F>
void OnClicked(QPushButton* button, QObject* receiver, F handler) {
    // The handler is not called straight from the signal but runs through RunEventHandler with the
    // receiver.
    QObject::connect(button, &QPushButton::clicked, receiver,
                     [receiver, handler] { RunEventHandler(receiver, handler); });
}

} // namespace

TChooseAddressBookForm::TChooseAddressBookForm(const QString& notice, const QString& current, QWidget* parent)
    : TDialog(parent) {
    setWindowTitle(QString::fromLatin1(SChooseAddressBookTitle));
    SetHelpContext(ChooseAddressBookHelpContext);
    // The labels and the list must exist before the notice text and the found places are set
    // below.
    CreateControls();
    Notice->setText(notice);
    Notice->setVisible(!notice.isEmpty());
    for (const TAddressBookPlace& place : FindUsualAddressBooks())
        AddPlace(place);
    NothingFound->setVisible(Places->count() == 0);
    // A current path that still exists goes through ChoosePlace, which selects it or adds it
    // first; otherwise the first found place, if any, is chosen.
    if (!current.isEmpty() && QFileInfo::exists(current))
        ChoosePlace(current, QFileInfo(current).isDir());
    else if (Places->count() > 0)
        Places->setCurrentRow(0);
    // Selecting a row already updates OK through currentRowChanged; this call covers an empty
    // list, where no row change happens.
    UpdateOK();
}

void TChooseAddressBookForm::CreateControls() {
    Notice = new QLabel(this);
    Notice->setWordWrap(true);
    PlacesLabel = new QLabel(QStringLiteral("&Address books found on this computer:"), this);
    Places = new QListWidget(this);
    Places->setObjectName(QStringLiteral("Places"));
    // The ampersand shortcut of the label moves focus to the list.
    PlacesLabel->setBuddy(Places);
    NothingFound = new QLabel(QString::fromUtf8(SNoAddressBooksFound), this);
    NothingFound->setWordWrap(true);
    BrowseFile = new QPushButton(QStringLiteral("Browse &File..."), this);
    BrowseFolder = new QPushButton(QStringLiteral("Browse F&older..."), this);
    OK = new TOKButton(this);
    Cancel = new TCancelButton(this);
    Help = new THelpButton(this);

    auto* browse = new QVBoxLayout;
    browse->addWidget(BrowseFile);
    browse->addWidget(BrowseFolder);
    browse->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(Places, 1);
    listRow->addLayout(browse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QWidget* button : {OK, Cancel, Help})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Notice);
    layout->addWidget(PlacesLabel);
    layout->addLayout(listRow, 1);
    layout->addWidget(NothingFound);
    layout->addLayout(buttons);
    resize(560, 320);

    OnClicked(BrowseFile, this, [this] { BrowseFileClick(); });
    OnClicked(BrowseFolder, this, [this] { BrowseFolderClick(); });
    connect(Places, &QListWidget::currentRowChanged, this, [this] { UpdateOK(); });
    // A double-click acts as pressing OK, so the same close checks apply.
    connect(Places, &QListWidget::itemDoubleClicked, this, [this] { OK->click(); });
}

QString TChooseAddressBookForm::Location() const {
    const QListWidgetItem* item = Places->currentItem();
    // With no current row the answer is an empty string.
    return item ? item->data(PathRole).toString() : QString();
}

void TChooseAddressBookForm::AddPlace(const TAddressBookPlace& place, bool first) {
    auto* item = new QListWidgetItem(PlaceText(place));
    item->setData(PathRole, place.Path);
    item->setToolTip(place.Path);
    // A place put first goes to row 0; any other place is appended.
    Places->insertItem(first ? 0 : Places->count(), item);
}

void TChooseAddressBookForm::ChoosePlace(const QString& path, bool folder) {
    // Paths are compared in cleaned form, so "/home/ann/x/../Contacts.vcf" finds a row stored as
    // "/home/ann/Contacts.vcf"; the match is exact and case-sensitive.
    const QString cleaned = QDir::cleanPath(path);
    for (int i = 0; i < Places->count(); ++i) {
        if (Places->item(i)->data(PathRole).toString() == cleaned) {
            Places->setCurrentRow(i);
            return;
        }
    }
    TAddressBookPlace place = DescribeAddressBook(cleaned);
    // The caller's flag overrides whatever DescribeAddressBook set for Folder.
    place.Folder = folder;
    AddPlace(place, true);
    // The list now holds at least this row, so the empty-list message no longer applies.
    NothingFound->hide();
    Places->setCurrentRow(0);
}

void TChooseAddressBookForm::UpdateOK() {
    OK->setEnabled(Places->currentItem() != nullptr);
}

QString TChooseAddressBookForm::BrowseFolderStart() const {
    const QString location = Location();
    if (location.isEmpty())
        return QString();
    // A chosen file starts the dialog in its containing folder: "/home/ann/Contacts.vcf" gives
    // "/home/ann"; a chosen folder is used as it is.
    return QFileInfo(location).isDir() ? location : QFileInfo(location).absolutePath();
}

// vCard files of any letter case of the extension: exports are named ".vcf" and
// ".VCF" alike.
void TChooseAddressBookForm::BrowseFileClick() {
    TOpenDialog dialog;
    dialog.Title = QString::fromLatin1(SChooseAddressBookTitle);
    dialog.Filter = QStringLiteral("vCard files (*.vcf)|*.vcf");
    dialog.InitialDir = BrowseFolderStart();
    // The list changes only when the user accepts the file dialog.
    if (dialog.Execute(this))
        ChoosePlace(dialog.FileName, false);
}

void TChooseAddressBookForm::BrowseFolderClick() {
    TFolderDialog dialog;
    dialog.Title = QString::fromLatin1(SChooseAddressBookTitle);
    dialog.InitialDir = BrowseFolderStart();
    if (dialog.Execute(this))
        ChoosePlace(dialog.FileName, true);
}

bool TChooseAddressBookForm::CloseQuery() {
    if (!TDialog::CloseQuery())
        return false;
    // Any result other than OK closes without checking the chosen book.
    if (ModalResult() != mrOk)
        return true;
    const QString problem = AddressBookProblem(Location());
    if (problem.isEmpty())
        return true;
    ErrorBox(problem);
    // Refusing the close keeps the dialog open so another book can be chosen.
    return false;
}
