/*
 * Shows the catalog in a read-only grid of font names and samples, sized to its contents. The
 * constructor builds the table, data source and grid, and FormCreate opens the table.
 * FitToContents then measures the largest sample to size the rows, the columns and the window.
 * Only after that is the viewport watched, so each later viewport resize re-runs
 * StretchSampleColumn.
 */
#include "catalogs/fonts/SampleGridForm.h"

#include "catalogs/common/CellToolTips.h"
#include "catalogs/fonts/FontCatalog.h"
#include "catalogs/fonts/ReturnToMainMenu.h"
#include "platform/db/Session.h"
#include "platform/db/controls/wwDBGrid.h"
#include "platform/db/core/DataSource.h"
#include "platform/db/wwTable.h"
#include "platform/help/HelpContext.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qlafont {

namespace {

constexpr int GridHelpContext = 1700;
// Room between a sample and its cell's edges.
constexpr int SamplePadding = 4;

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
    new catalogs::TCellToolTips(FwwDBGrid1);
    layout->addWidget(FwwDBGrid1);
    InstallContextHelp(this);
    resize(640, 480);
    // The table must be open before FitToContents, which reads the samples through LargestSample.
    FormCreate();
    FitToContents();
    // The viewport is kept as a plain QObject pointer so eventFilter can compare against it
    // without calling into the grid.
    FGridViewport = FwwDBGrid1->viewport();
    FGridViewport->installEventFilter(this);
}

void TSampleGridForm::FormCreate() {
    Session().AddPassword(CatalogPassword(FSettingsFile));
    FwwTable1->Open();
}

void TSampleGridForm::FitToContents() {
    const QSize sample = LargestSample(*FwwTable1);
    // Example: a 300x80 largest sample gives FSampleWidth 308 and rows at least 88 pixels high.
    FSampleWidth = sample.width() + 2 * SamplePadding;
    FwwDBGrid1->resizeColumnToContents(NameColumn);
    // The rows keep their height unless a sample needs more.
    FwwDBGrid1->SetDefaultRowHeight(
        std::max(FwwDBGrid1->DefaultRowHeight(), sample.height() + 2 * SamplePadding));
    // The window starts wide enough for both columns, as far as the screen allows.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the cap becomes the full width, so the window is not limited.
    const int screenWidth = screen != nullptr ? screen->availableGeometry().width() : WidthShowingAll();
    // The window never shrinks; it grows to WidthShowingAll but not past the screen. Example: with
    // a width of 640 and a 1920 screen, a full width of 900 gives 900, 2500 gives 1920, and 500
    // keeps 640.
    resize(std::clamp(WidthShowingAll(), width(), std::max(width(), screenWidth)), height());
    StretchSampleColumn();
}

void TSampleGridForm::StretchSampleColumn() {
    // rest is the viewport width left after the names' column. The samples' column takes it, but
    // never less than FSampleWidth.
    const int rest = FwwDBGrid1->viewport()->width() - FwwDBGrid1->columnWidth(NameColumn);
    FwwDBGrid1->setColumnWidth(SampleColumn, std::max(FSampleWidth, rest));
}

int TSampleGridForm::WidthShowingAll() const {
    const QMargins margins = layout()->contentsMargins();
    const QHeaderView* indicator = FwwDBGrid1->verticalHeader();
    // The vertical header counts only while it is shown, while the scroll bar's hinted width is
    // always counted.
    return margins.left() + (indicator->isHidden() ? 0 : indicator->sizeHint().width()) +
           FwwDBGrid1->columnWidth(NameColumn) + FSampleWidth +
           FwwDBGrid1->verticalScrollBar()->sizeHint().width() + 2 * FwwDBGrid1->frameWidth() +
           margins.right();
}

bool TSampleGridForm::eventFilter(QObject* watched, QEvent* event) {
    // The grid may be going: only the event and the pointers are looked at first.
    if (event->type() == QEvent::Resize && watched == FGridViewport) {
        RunEventHandler(this, [this] { StretchSampleColumn(); });
    }
    // Every event still goes on to the base filter, so watching the viewport changes nothing else.
    return QDialog::eventFilter(watched, event);
}

void TSampleGridForm::ReturnToMain1Click() {
    close();
}

} // namespace qlafont
