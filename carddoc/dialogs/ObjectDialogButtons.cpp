/*
 * Builds the bottom row of a page object dialog and hands back pointers to its controls. All
 * widgets are parented to the row, and the caller places Row in its own layout.
 */
#include "carddoc/dialogs/ObjectDialogButtons.h"

#include "foundation/dialogs/StdBtns.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>

TObjectDialogButtons CreateObjectDialogButtons(QWidget* parent) {
    TObjectDialogButtons b;
    b.Row = new QWidget(parent);
    auto* row = new QHBoxLayout(b.Row);
    // Zero margins keep the row flush with the dialog's other content.
    row->setContentsMargins(0, 0, 0, 0);
    auto* defaultPanel = new QFrame(b.Row);
    defaultPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* defaultLayout = new QHBoxLayout(defaultPanel);
    b.Default = new QCheckBox(QStringLiteral("Default"), defaultPanel);
    b.Default->setObjectName(QStringLiteral("Default"));
    defaultLayout->addWidget(b.Default);
    b.OK = new TOKButton(b.Row);
    b.OK->setObjectName(QStringLiteral("OK"));
    b.Cancel = new TCancelButton(b.Row);
    b.Cancel->setObjectName(QStringLiteral("Cancel"));
    b.Help = new THelpButton(b.Row);
    b.Help->setObjectName(QStringLiteral("Help"));
    row->addWidget(defaultPanel);
    // The stretch pushes OK, Cancel and Help to the right edge.
    row->addStretch();
    row->addWidget(b.OK);
    row->addWidget(b.Cancel);
    row->addWidget(b.Help);
    return b;
}
