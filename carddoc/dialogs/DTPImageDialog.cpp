/*
 * Adds the three jump buttons to the picture panel of the open-picture dialog and ends the dialog
 * with a requested folder when one is pressed. The disc jumps look for the folder under the drive
 * MainForm reports and ask for the disc before giving up. The textures jump goes to the program
 * folder without a check.
 */
#include "carddoc/dialogs/DTPImageDialog.h"

#include "carddoc/MainFormServices.h"
#include "foundation/utilities/FileNameRoutines.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <QDir>
#include <QLayout>
#include <QPushButton>

namespace {

constexpr int JumpButtonWidth = 121;
constexpr int JumpButtonHeight = 23;

QString DiscFolder() {
    // Without a main form there is no drive, and JumpToDiscFolder treats the folder as missing.
    return MainForm ? MainForm->CDDriveFolder() : QString();
}

} // namespace

TDTPImageDialog::TDTPImageDialog(QWidget* parent) : TOpenImageDialog(parent) {
    const auto addButton = [this](const char* caption, const char* name, void (TDTPImageDialog::*click)()) {
        auto* button = new QPushButton(QString::fromUtf8(caption), PicturePanel);
        button->setObjectName(QString::fromUtf8(name));
        button->setFixedSize(JumpButtonWidth, JumpButtonHeight);
        PicturePanel->layout()->addWidget(button);
        connect(button, &QPushButton::clicked, this,
                [this, click] { RunEventHandler(this, [this, click] { (this->*click)(); }); });
        return button;
    };
    BordersButton = addButton(SGoToBorders, "BordersButton", &TDTPImageDialog::BordersClick);
    ClipArtButton = addButton(SGoToClipArt, "ClipArtButton", &TDTPImageDialog::ClipArtClick);
    TexturesButton = addButton(SGoToTextures, "TexturesButton", &TDTPImageDialog::TexturesClick);
}

void TDTPImageDialog::BordersClick() {
    JumpToDiscFolder(QStringLiteral("Borders"), SInsertBordersCD, SBordersNotFound);
}

void TDTPImageDialog::ClipArtClick() {
    JumpToDiscFolder(QStringLiteral("Clip Art"), SInsertClipArtCD, SClipArtNotFound);
}

void TDTPImageDialog::TexturesClick() {
    JumpTo(ProgramDirFile(QStringLiteral("Textures")));
}

void TDTPImageDialog::JumpToDiscFolder(const QString& name, const char* insertMessage,
                                       const char* notFoundMessage) {
    const QString drive = DiscFolder();
    const QString folder = QDir(drive).filePath(name);
    if (drive.isEmpty() || !QDir(folder).exists()) {
        InformationBox(Format(insertMessage, {drive}));
        // Checked once more after the message, when the disc may have been inserted; the drive is
        // not read again. A second miss leaves the dialog open.
        if (drive.isEmpty() || !QDir(folder).exists()) {
            ErrorBox(QString::fromUtf8(notFoundMessage));
            return;
        }
    }
    JumpTo(folder);
}

void TDTPImageDialog::JumpTo(const QString& folder) {
    FRequestedFolder = folder;
    // The dialog ends as accepted with no picture chosen; callers tell a jump apart by
    // RequestedFolder.
    done(QDialog::Accepted);
}
