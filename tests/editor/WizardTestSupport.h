#pragma once

#include "editor/newdoc/Wizard.h"
#include "tests/carddoc/CardTestSupport.h"

#include <memory>

#include <QString>
#include <QStringList>

namespace brevanto {

// A stock row of the label stock list the build makes "LABLIST.DB" from, in
// hundredths of an inch (the counts as they are).
struct TStockRow {
    int SpacingLeft = 0;
    int SpacingTop = 0;
    int LabelWidth = 0;
    int LabelHeight = 0;
    int SpacingWidth = 0;
    int SpacingHeight = 0;
    int NumAcross = 0;
    int NumDown = 0;
};
TStockRow StockListRow(const QString& catNum);

// The wizard over the program folder the build makes, with its label stock table.
class WizardTest : public CardModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TWizardForm& Open(TCardCategory type, bool changeLabelType = false);
    // Clicks Next, checking that it is enabled.
    void ClickNext();
    // Chooses the stock of that catalog number in the stock list.
    void ChooseStock(const QString& catNum);
    QStringList StockListItems() const;

    std::unique_ptr<TWizardForm> Wizard;

private:
    QString FSavedProgramDir;
};

} // namespace brevanto
