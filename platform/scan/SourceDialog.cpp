/*
 * Lists the sources with each device name stored as item data, and selects the current source or
 * else the first. With no sources, Select is disabled and a note is shown instead. SourceName
 * reads the name back from the current item.
 */
#include "platform/scan/SourceDialog.h"

#include "platform/rtl/EventBoundary.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSourceDialog::TSourceDialog(const std::vector<TScanSource>& sources, const QString& current, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Select Source"));
    resize(360, 240);
    auto* prompt = new QLabel(QStringLiteral("&Sources:"), this);
    Sources = new QListWidget(this);
    prompt->setBuddy(Sources);
    for (const TScanSource& source : sources) {
        auto* item = new QListWidgetItem(source.Title(), Sources);
        // The title is only shown; the device name kept in UserRole is what SourceName returns.
        item->setData(Qt::UserRole, source.Name);
        if (source.Name == current)
            Sources->setCurrentItem(item);
    }
    // When current is empty or not listed, the first row is selected, so a non-empty list always
    // has a selection.
    if (!Sources->currentItem() && Sources->count() > 0)
        Sources->setCurrentRow(0);
    NoSources = new QLabel(QStringLiteral("No scanner or camera was found."), this);
    NoSources->setVisible(sources.empty());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKButton = buttons->button(QDialogButtonBox::Ok);
    OKButton->setText(QStringLiteral("&Select"));
    OKButton->setEnabled(!sources.empty());
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { RunEventHandler(this, [&] { accept(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { RunEventHandler(this, [&] { reject(); }); });
    // A double-click accepts with the clicked item already current.
    connect(Sources, &QListWidget::itemDoubleClicked, this,
            [this] { RunEventHandler(this, [&] { accept(); }); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(Sources);
    layout->addWidget(NoSources);
    layout->addWidget(buttons);
}

QString TSourceDialog::SourceName() const {
    QListWidgetItem* item = Sources->currentItem();
    // With no current item the name is empty, which SelectImageSource treats as a cancel.
    return item ? item->data(Qt::UserRole).toString() : QString();
}
