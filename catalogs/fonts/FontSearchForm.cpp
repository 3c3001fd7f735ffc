/*
 * Builds the main catalog window and wires it to the font catalog tables. The constructor creates
 * two tables on the catalog and binds the edit, memo, image and navigator controls to FTable1
 * through one data source. It then lays out the record panel, the category buttons, the status
 * line and the menu. The single-instance guard runs only after the whole window exists; when it
 * reports a second copy, FormCreate is skipped, so no password is added and no table is opened.
 * Category buttons filter FTable1 and set the status text, and the Views menu opens the
 * installed-fonts and sample-grid dialogs modally.
 */
#include "catalogs/fonts/FontSearchForm.h"

#include "catalogs/fonts/FontAboutBox.h"
#include "catalogs/fonts/FontCatalog.h"
#include "catalogs/fonts/InstalledFontsForm.h"
#include "catalogs/fonts/SampleGridForm.h"
#include "catalogs/fonts/SingleInstanceGuard.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/db/controls/DBEdit.h"
#include "platform/db/controls/DBImage.h"
#include "platform/db/controls/DBMemo.h"
#include "platform/db/controls/DBNavigator.h"
#include "platform/db/core/DataSource.h"
#include "platform/db/wwTable.h"
#include "platform/help/Help.h"
#include "platform/help/HelpContext.h"
#include "platform/rtl/EventBoundary.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qlafont {

namespace {

// These help context numbers go to SetHelpContext for the category buttons, the last category
// button, the navigator and the two Views commands.
constexpr int CategoryHelpContext = 1000;
constexpr int AllFontsHelpContext = 1100;
constexpr int NavigatorHelpContext = 1200;
constexpr int AllFontsViewHelpContext = 1400;
constexpr int GridViewHelpContext = 1500;

// Connects a signal to a handler run inside the event boundary.
template <typename Sender, typename Signal, typename Handler>
void ConnectHandler(Sender* sender, Signal signal, QObject* receiver, Handler handler) {
    // The lambda holds its own copies of receiver and handler, and receiver is the connection's
    // context, so the connection is dropped when receiver is destroyed.
    QObject::connect(sender, signal, receiver, [receiver, handler] { RunEventHandler(receiver, handler); });
}

} // namespace

TFontSearchForm::TFontSearchForm(const QString& settingsFile, QWidget* parent)
    : QMainWindow(parent), FSettingsFile(settingsFile) {
    setWindowTitle(QStringLiteral("Font search"));
    // FTable1 feeds the controls, while FwwTable1 is opened only so FormCreate can measure the
    // largest sample.
    FTable1 = new TTable(this);
    UseCatalogTable(*FTable1);
    FwwTable1 = new TwwTable(this);
    UseCatalogTable(*FwwTable1);
    FDataSource1 = new TDataSource(this);
    FDataSource1->SetDataSet(FTable1);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(CreateRecordPanel());
    layout->addWidget(CreateCategoryPanel());
    auto* status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("Present display: "), central));
    FLabel5 = new QLabel(central);
    status->addWidget(FLabel5, 1);
    layout->addLayout(status);
    setCentralWidget(central);
    CreateMenu();
    resize(700, 520);

    // The guard is set up last, so a second copy has already built its window when Loaded runs.
    // Its name and message are set first because Loaded uses them when it takes the lock or asks
    // the first copy to come forward.
    FZVRunOnce1 = new TSingleInstanceGuard(this);
    FZVRunOnce1->SetAppName(RunOnceName);
    FZVRunOnce1->SetErrorMessage(QStringLiteral("Font search is already running."));
    FZVRunOnce1->Loaded();
    // FormCreate opens the catalog, so a second copy never touches the tables.
    if (!FZVRunOnce1->SecondInstance()) {
        FormCreate();
    }
}

TFontSearchForm::~TFontSearchForm() = default;

QWidget* TFontSearchForm::CreateRecordPanel() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    FDBEdit1 = new TDBEdit(panel);
    FDBEdit1->SetDataSource(FDataSource1);
    FDBEdit1->SetDataField(QString::fromLatin1(FontNameField));
    form->addRow(QStringLiteral("Font name:"), FDBEdit1);
    FDBMemo1 = new TDBMemo(panel);
    FDBMemo1->SetDataSource(FDataSource1);
    FDBMemo1->SetDataField(QString::fromLatin1(DescriptionField));
    form->addRow(QStringLiteral("Description:"), FDBMemo1);
    FDBImage1 = new TDBImage(panel);
    FDBImage1->SetDataSource(FDataSource1);
    FDBImage1->SetDataField(QString::fromLatin1(SampleField));
    FDBImage1->setMinimumHeight(90);
    form->addRow(QStringLiteral("Sample:"), FDBImage1);
    FDBEdit2 = new TDBEdit(panel);
    FDBEdit2->SetDataSource(FDataSource1);
    FDBEdit2->SetDataField(QString::fromLatin1(FileNameField));
    form->addRow(QStringLiteral("File name:"), FDBEdit2);
    FDBNavigator1 = new TDBNavigator(panel);
    FDBNavigator1->SetDataSource(FDataSource1);
    // Only the four move buttons show, and the four hints follow that order.
    FDBNavigator1->SetVisibleButtons(
        {TNavigateBtn::nbFirst, TNavigateBtn::nbPrior, TNavigateBtn::nbNext, TNavigateBtn::nbLast});
    FDBNavigator1->SetHints({QStringLiteral("First font"), QStringLiteral("Previous font"),
                             QStringLiteral("Next font"), QStringLiteral("Last font")});
    FDBNavigator1->SetShowHint(true);
    SetHelpContext(FDBNavigator1, NavigatorHelpContext);
    form->addRow(FDBNavigator1);
    return panel;
}

QWidget* TFontSearchForm::CreateCategoryPanel() {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(QStringLiteral("Select Category:"), panel), 0, 0, 1, 3);
    // The buttons fill a three-column grid below the label in row 0. Example: index 4 goes to row
    // 1 + 4/3 = 2 and column 4 % 3 = 1.
    for (std::size_t index = 0; index < CategoryButtons.size(); ++index) {
        auto* button = new QPushButton(QString::fromLatin1(CategoryButtons[index].Caption), panel);
        // The last entry of CategoryButtons gets the all-fonts help context; every other entry
        // gets the category context.
        const bool allFonts = index + 1 == CategoryButtons.size();
        SetHelpContext(button, allFonts ? AllFontsHelpContext : CategoryHelpContext);
        // index is captured by value, so each button reports its own position in CategoryButtons.
        ConnectHandler(button, &QPushButton::clicked, this, [this, index] { CategoryClick(index); });
        grid->addWidget(button, 1 + static_cast<int>(index) / 3, static_cast<int>(index) % 3);
        FCategoryButtons.push_back(button);
    }
    return panel;
}

void TFontSearchForm::CreateMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    ConnectHandler(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, this,
                   [this] { Exit1Click(); });
    QMenu* views = menuBar()->addMenu(QStringLiteral("&Views"));
    FAllFonts1 = views->addAction(QStringLiteral("&All fonts"));
    FAllFonts1->setShortcut(QKeySequence(Qt::Key_F6));
    SetHelpContext(FAllFonts1, AllFontsViewHelpContext);
    ConnectHandler(FAllFonts1, &QAction::triggered, this, [this] { AllFonts1Click(); });
    FGrid1 = views->addAction(QStringLiteral("&Grid"));
    FGrid1->setShortcut(QKeySequence(Qt::Key_F7));
    SetHelpContext(FGrid1, GridViewHelpContext);
    ConnectHandler(FGrid1, &QAction::triggered, this, [this] { Grid1Click(); });
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    FContents1 = help->addAction(QStringLiteral("&Contents"));
    FContents1->setShortcut(QKeySequence(Qt::Key_F1));
    ConnectHandler(FContents1, &QAction::triggered, this, [this] { Contents1Click(); });
    ConnectHandler(help->addAction(QStringLiteral("&About")), &QAction::triggered, this,
                   [this] { About1Click(); });
}

void TFontSearchForm::FormCreate() {
    // The password comes from the program's settings; the session keeps its own
    // private folder.
    Session().AddPassword(CatalogPassword(FSettingsFile));
    // Closing before opening makes the table open afresh after the password has been added,
    // whatever state it was in.
    FTable1->Close();
    FTable1->Open();
    FwwTable1->Open();
    // The status starts at "All fonts" because no filter is set yet.
    FLabel5->setText(QStringLiteral("All fonts"));
    // Every sample shows whole; the window grows to hold the largest.
    const int frame = 2 * FDBImage1->frameWidth();
    // frame already counts both edges, and grownBy({0, 0, frame, frame}) adds it once to the width
    // and once to the height. Example: a 300x80 sample with frameWidth 1 gives 302x82, and
    // expandedTo keeps the 90-pixel minimum height set earlier, giving 302x90.
    FDBImage1->setMinimumSize(
        LargestSample(*FwwTable1).grownBy({0, 0, frame, frame}).expandedTo(FDBImage1->minimumSize()));
}

void TFontSearchForm::CategoryClick(std::size_t index) {
    // at throws std::out_of_range for an index past the last button.
    const TCategoryButton& button = CategoryButtons.at(index);
    // The old filter is switched off first, so a category with an empty Filter shows the whole
    // catalog instead of keeping the previous filter.
    FTable1->SetFiltered(false);
    if (*button.Filter != '\0') {
        FTable1->SetFilter(QString::fromLatin1(button.Filter));
        FTable1->SetFiltered(true);
    }
    FLabel5->setText(QString::fromLatin1(button.Status));
}

void TFontSearchForm::Exit1Click() {
    close();
}

void TFontSearchForm::AllFonts1Click() {
    // The dialog lives on the stack and exec blocks until it closes, so it is destroyed when this
    // handler returns.
    TInstalledFontsForm form(this);
    form.exec();
}

void TFontSearchForm::Grid1Click() {
    // The grid gets the settings file because it opens its own table and needs the catalog
    // password.
    TSampleGridForm form(FSettingsFile, this);
    form.exec();
}

void TFontSearchForm::Contents1Click() {
    OpenHelpContents();
}

void TFontSearchForm::About1Click() {
    TFontAboutBox box(this);
    box.exec();
}

} // namespace qlafont
