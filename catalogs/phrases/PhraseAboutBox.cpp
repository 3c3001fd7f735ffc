/*
 * Builds the about box once, in its constructor: the application's window icon beside a column of
 * texts and a help link, with an OK button underneath that accepts the dialog. The labels and the
 * button stay public members that callers can reach.
 */
#include "catalogs/phrases/PhraseAboutBox.h"

#include "platform/help/Help.h"
#include "platform/rtl/EventBoundary.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orvessa {

TPhraseAboutBox::TPhraseAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    ProgramIcon = new QLabel(this);
    ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    ProductName = new QLabel(QStringLiteral("Orvessa and Sentiments"), this);
    QFont bold = ProductName->font();
    bold.setBold(true);
    ProductName->setFont(bold);
    texts->addWidget(ProductName);
    Version = new QLabel(QStringLiteral("Version 2.6NS"), this);
    texts->addWidget(Version);
    Maker = new QLabel(QStringLiteral("Made by the Brevanto developers"), this);
    texts->addWidget(Maker);
    // The link leads to the program's own help page, which is installed with it. It
    // opens as the Help menu does, so that a page no browser shows is reported.
    WebLink = new QLabel(this);
    // The URL is fully encoded and then HTML-escaped, so characters such as & or quotes in the
    // path cannot break the href attribute.
    WebLink->setText(QStringLiteral("<a href=\"%1\">Phrase catalog help</a>")
                         .arg(HelpUrl(QString()).toString(QUrl::FullyEncoded).toHtmlEscaped()));
    // QLabel does not open links itself by default, so the click is routed through
    // OpenHelpContents inside RunEventHandler.
    connect(WebLink, &QLabel::linkActivated, this, [this] { RunEventHandler(this, OpenHelpContents); });
    texts->addWidget(WebLink);
    top->addLayout(texts, 1);
    layout->addLayout(top);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    // Made the default button so that Enter closes the box.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
}

} // namespace orvessa
