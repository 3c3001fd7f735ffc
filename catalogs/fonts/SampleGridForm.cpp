#include "catalogs/fonts/SampleGridForm.h"

#include "catalogs/fonts/FontCatalog.h"
#include "catalogs/fonts/ReturnToMainMenu.h"
#include "platform/db/Session.h"
#include "platform/db/controls/wwDBGrid.h"
#include "platform/db/core/DataSource.h"
#include "platform/db/wwTable.h"
#include "platform/help/HelpContext.h"

#include <QVBoxLayout>

namespace qlafont {

namespace {

constexpr int GridHelpContext = 1700;

} // namespace

TSampleGridForm::TSampleGridForm(const QString& settingsFile, QWidget* parent)
    : QDialog(parent), FSettingsFile(settingsFile) {
    setWindowTitle(QStringLiteral("Font Display"));
    auto* layout = new QVBoxLayout(this);
    AddReturnToMainMenu(this, layout, [this] { ReturnToMain1Click(); });

    FwwTable1 = new TwwTable(this);
    UseCatalogTable(*FwwTable1);
    FwwDataSource1 = new TDataSource(this);
    FwwDataSource1->SetDataSet(FwwTable1);
    FwwDBGrid1 = new TwwDBGrid(this);
    FwwDBGrid1->SetDataSource(FwwDataSource1);
    FwwDBGrid1->AddColumn(QString::fromLatin1(FontNameField), 20, QStringLiteral("Font Name"));
    FwwDBGrid1->AddColumn(QString::fromLatin1(SampleField), 120, QStringLiteral("Sample"));
    FwwDBGrid1->SetReadOnly(true);
    FwwDBGrid1->SetRowHeightPercent(SampleRowHeightPercent);
    SetHelpContext(FwwDBGrid1, GridHelpContext);
    layout->addWidget(FwwDBGrid1);
    InstallContextHelp(this);
    resize(640, 480);
    FormCreate();
}

void TSampleGridForm::FormCreate() {
    Session().AddPassword(CatalogPassword(FSettingsFile));
    FwwTable1->Open();
}

void TSampleGridForm::ReturnToMain1Click() {
    close();
}

} // namespace qlafont
