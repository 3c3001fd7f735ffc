#pragma once

#include "foundation/database/DatabaseDialog.h"
#include "foundation/dialogs/Dialog.h"

class QLabel;
class TBitBtn;
class TDataSource;
class TDBGrid;
class TDBNavigator;

namespace brevanto {

inline constexpr int EditDBFormHelpContext = 10024;

// The field types a merge table may be given.
TFieldTypeSet MergeFieldTypes();

// "Edit Database": the records of the merge table in a grid with a navigator, and
// the structure dialog to restructure the table. Grid and navigator work on the
// main window's merge data source, so the document follows the record edited.
class TEditDBForm : public TDialog {
    Q_OBJECT
public:
    explicit TEditDBForm(TDataSource* mergeSource, QWidget* parent = nullptr);

    QLabel* LData = nullptr;
    TDBGrid* EditGrid = nullptr;
    TDBNavigator* EditNavigator = nullptr;
    TBitBtn* BRestructure = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Help = nullptr;
    TDatabaseDialog DatabaseDialog;

    // A pending edit or insert is posted, then the structure dialog runs on the
    // grid's table.
    void BRestructureClick();

protected:
    void done(int result) override;

private:
    void PostPendingEdit();
};

} // namespace brevanto
