/*
 * Builds the about dialog on a grid: the icon spans the first two rows of column 0, and the text
 * labels stack in column 1. The OK button spans both columns at the bottom and accepts the dialog.
 */
#include "catalogs/fonts/FontAboutBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace qlafont {

TFontAboutBox::TFontAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About"));
    auto* layout = new QGridLayout(this);
    auto* programIcon = new QLabel(this);
    // Falls back to a standard style icon when the application sets no window icon.
    const QIcon icon = QApplication::windowIcon().isNull()
                           ? style()->standardIcon(QStyle::SP_FileDialogContentsView)
                           : QApplication::windowIcon();
    programIcon->setPixmap(icon.pixmap(32, 32));
    layout->addWidget(programIcon, 0, 0, 2, 1, Qt::AlignTop);
    // Kept in fields so the accessors can reach the name and version labels.
    FProductName = new QLabel(QStringLiteral("Quillara- Bonus Fonts"), this);
    layout->addWidget(FProductName, 0, 1);
    FVersion = new QLabel(QStringLiteral("Version 2.0"), this);
    layout->addWidget(FVersion, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Made by the Brevanto developers"), this), 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Fonts from the free font packages of Debian"), this), 3, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons, 4, 0, 1, 2);
}

} // namespace qlafont
