#include "editor/merge/EditDBForm.h"

#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/Application.h"
#include "platform/db/Table.h"
#include "platform/db/controls/DBGrid.h"
#include "platform/db/controls/DBNavigator.h"
#include "platform/db/core/DataSource.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"

#include <initializer_list>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace brevanto {

namespace {

constexpr int EditDBFormWidth = 560;
constexpr int EditDBFormHeight = 360;
// The grid shows at least this many records however small the window is made.
constexpr int EditGridMinimumRows = 3;

int GridHeightForRows(const TDBGrid& grid, int rows) {
    return grid.horizontalHeader()->sizeHint().height() + rows * grid.verticalHeader()->defaultSectionSize() +
           2 * grid.frameWidth();
}

} // namespace

TFieldTypeSet MergeFieldTypes() {
    return {eftString, eftInteger, eftBoolean, eftFloat, eftCurrency, eftDate, eftTime};
}

TEditDBForm::TEditDBForm(TDataSource* mergeSource, QWidget* parent) : TDialog(parent), DatabaseDialog(this) {
    setWindowTitle(QStringLiteral("Edit Database"));
    SetHelpContext(EditDBFormHelpContext);
    // A table of many or wide columns wants a larger window: the grid grows with it.
    SetResizable(true);
    setSizeGripEnabled(true);
    resize(EditDBFormWidth, EditDBFormHeight);
    LData = new QLabel(QStringLiteral("&Data:"), this);
    EditGrid = new TDBGrid(this);
    EditGrid->setObjectName(QStringLiteral("EditGrid"));
    EditGrid->SetOptions(TDBGridOption::dgEditing | EditGrid->Options());
    EditGrid->SetDataSource(mergeSource);
    EditGrid->setMinimumHeight(GridHeightForRows(*EditGrid, EditGridMinimumRows));
    LData->setBuddy(EditGrid);
    EditNavigator = new TDBNavigator(this);
    EditNavigator->SetDataSource(mergeSource);
    EditNavigator->SetVisibleButtons(
        TNavigateButtons{TNavigateBtn::nbFirst, TNavigateBtn::nbPrior, TNavigateBtn::nbNext,
                         TNavigateBtn::nbLast, TNavigateBtn::nbInsert, TNavigateBtn::nbDelete,
                         TNavigateBtn::nbPost, TNavigateBtn::nbCancel, TNavigateBtn::nbRefresh});
    EditNavigator->SetShowHint(true);
    BRestructure = new TBitBtn(this);
    BRestructure->setText(QStringLiteral("&Restructure"));
    connect(BRestructure, &QAbstractButton::clicked, this,
            [this] { RunEventHandler(this, [this] { BRestructureClick(); }); });
    OK = new TCloseButton(this);
    OK->setText(QStringLiteral("&Close"));
    Help = new THelpButton(this);
    DatabaseDialog.SetAllowedFieldTypes(MergeFieldTypes());

    // However small the window is made, the navigator and buttons keep their size.
    for (QWidget* control : std::initializer_list<QWidget*>{EditNavigator, BRestructure, OK, Help})
        control->setMinimumSize(control->sizeHint());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(EditNavigator);
    buttons->addStretch();
    buttons->addWidget(BRestructure);
    buttons->addWidget(OK);
    buttons->addWidget(Help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LData);
    layout->addWidget(EditGrid, 1);
    layout->addLayout(buttons);
}

void TEditDBForm::PostPendingEdit() {
    // The text of the grid's open cell first; one the table refuses stops here.
    EditGrid->CommitEditor();
    TDataSet* table = EditGrid->DataSet();
    if (table && (table->State() == TDataSetState::dsEdit || table->State() == TDataSetState::dsInsert))
        table->Post();
}

void TEditDBForm::BRestructureClick() {
    PostPendingEdit();
    DatabaseDialog.SetDataSet(dynamic_cast<TTable*>(EditGrid->DataSet()));
    DatabaseDialog.Execute();
}

// Closing writes the text of the grid's open cell and posts what is being
// edited; a text the table refuses or a post that fails keeps the dialog open
// with the edit, so that nothing typed is lost silently.
void TEditDBForm::done(int result) {
    try {
        PostPendingEdit();
    } catch (const Exception& e) {
        TApplication::HandleException(this, e);
        return;
    }
    TDialog::done(result);
}

} // namespace brevanto
