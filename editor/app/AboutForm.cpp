/*
 * Builds the "About the Program" dialog, which stacks the program's name, its window icon at 32
 * pixels, the version line and the same icon at double size above a button row whose Close button
 * accepts the dialog.
 */
#include "editor/app/AboutForm.h"

#include "editor/common/ButtonRow.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/VersionString.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace brevanto {

namespace {

// The side in pixels of the small icon; Picture shows the icon at twice this, 64 x 64.
constexpr int AboutIconSize = 32;

} // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About the Program"));
    // Qt gives the application name here when no display name has been set.
    ProgramName = new QLabel(QApplication::applicationDisplayName(), this);
    ProgramName->setAlignment(Qt::AlignCenter);
    ProgramName->setWordWrap(true);
    Icon = new QLabel(this);
    Icon->setPixmap(QApplication::windowIcon().pixmap(AboutIconSize, AboutIconSize));
    Icon->setAlignment(Qt::AlignCenter);
    // The minor number always shows; release and build only when they are not 0.
    Version = new QLabel(QString::fromLatin1(SVersionWord) + GetVersionString(true, false, false), this);
    Version->setAlignment(Qt::AlignCenter);
    Picture = new QLabel(this);
    Picture->setPixmap(QApplication::windowIcon().pixmap(AboutIconSize * 2, AboutIconSize * 2));
    Picture->setAlignment(Qt::AlignCenter);
    Close = new TCloseButton(this);
    Close->setText(QStringLiteral("&Close"));
    // Accepting, rather than rejecting, makes exec() return QDialog::Accepted when Close is
    // pressed.
    connect(Close, &QAbstractButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Icon);
    layout->addWidget(ProgramName);
    layout->addWidget(Version);
    layout->addWidget(Picture);
    layout->addLayout(ButtonRow({Close}));
}

} // namespace brevanto
