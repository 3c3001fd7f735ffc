/*
 * Shows the installed font names for screen, printer or both, chosen with three radio buttons.
 * Their ids 0, 1 and 2 are cast straight to TFontType, so their order must match ftScreen,
 * ftPrinter and ftBoth. Every choice goes through RadioGroup1Click, which refills the list and
 * writes the count below it.
 */
#include "catalogs/fonts/InstalledFontsForm.h"

#include "catalogs/fonts/FontListBox.h"
#include "catalogs/fonts/ReturnToMainMenu.h"
#include "platform/help/HelpContext.h"
#include "platform/rtl/EventBoundary.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qlafont {

namespace {

constexpr int FontTypeHelpContext = 1600;

} // namespace

TInstalledFontsForm::TInstalledFontsForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Master installed font display"));
    auto* layout = new QVBoxLayout(this);
    AddReturnToMainMenu(this, layout, [this] { ReturnToMain1Click(); });

    FRadioGroup1 = new QGroupBox(QStringLiteral("&Font Type"), this);
    FRadioGroup1->setToolTip(QStringLiteral("Select display "));
    SetHelpContext(FRadioGroup1, FontTypeHelpContext);
    auto* types = new QHBoxLayout(FRadioGroup1);
    FFontTypes = new QButtonGroup(this);
    const std::array<QString, 3> captions{QStringLiteral("&Screen"), QStringLiteral("&Printer"),
                                          QStringLiteral("&Both")};
    for (std::size_t index = 0; index < captions.size(); ++index) {
        FFontTypeButtons[index] = new QRadioButton(captions[index], FRadioGroup1);
        FFontTypes->addButton(FFontTypeButtons[index], static_cast<int>(index));
        types->addWidget(FFontTypeButtons[index]);
    }
    FFontTypeButtons[0]->setChecked(true);
    // Each click runs through the event boundary, and the id is the button's index in captions.
    connect(FFontTypes, &QButtonGroup::idClicked, this,
            [this](int id) { RunEventHandler(this, [this, id] { RadioGroup1Click(id); }); });
    layout->addWidget(FRadioGroup1);

    FZVFontListBox1 = new TFontListBox(this);
    layout->addWidget(FZVFontListBox1, 1);
    FLabel1 = new QLabel(this);
    layout->addWidget(FLabel1);
    InstallContextHelp(this);
    resize(420, 480);
    // This fills the list and the count label for the screen choice at start, although the list
    // box has already filled itself once in its constructor.
    RadioGroup1Click(0);
}

void TInstalledFontsForm::RadioGroup1Click(int index) {
    // Checking the button here keeps the radios in step when RadioGroup1Click is called from code;
    // at throws for an index outside 0..2.
    FFontTypeButtons.at(static_cast<std::size_t>(index))->setChecked(true);
    FZVFontListBox1->SetFontType(static_cast<TFontType>(index));
    // Example: 42 names give "42 fonts available".
    FLabel1->setText(QString::number(FZVFontListBox1->count()) + QString::fromLatin1(SFontsAvailable));
}

void TInstalledFontsForm::ReturnToMain1Click() {
    close();
}

} // namespace qlafont
