/*
 * Shows the folders of one drive in a tree backed by a QFileSystemModel. SetDirectory moves the
 * tree to the folder's drive, expands the path and selects the folder; the selection change then
 * runs FolderChosen, which stores the path, makes it the process's current folder, updates the
 * label and calls OnChange. If the folder is already selected or the model has no index for it,
 * SetDirectory does those steps itself.
 */
#include "viewer/DirectoryListBox.h"

#include "platform/rtl/EventBoundary.h"

#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QStorageInfo>

namespace ombrix {

TDirectoryListBox::TDirectoryListBox(QWidget* parent)
    : QTreeView(parent), FModel(new QFileSystemModel(this)) {
    FModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // The model watches from the file system's root, so a path on any mounted drive can get an
    // index.
    FModel->setRootPath(QDir::rootPath());
    setModel(FModel);
    setHeaderHidden(true);
    // Only the name column stays visible.
    for (int column = 1; column < FModel->columnCount(); ++column)
        hideColumn(column);
    // The model reads folders in the background: the current folder comes into
    // view once the folders above it are read.
    connect(FModel, &QFileSystemModel::directoryLoaded, this, [this] { scrollTo(currentIndex()); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { RunEventHandler(this, [&] { FolderChosen(current); }); });
}

QString TDirectoryListBox::Drive() const {
    return FModel->filePath(rootIndex());
}

void TDirectoryListBox::SetDrive(const QString& mountPoint) {
    setRootIndex(FModel->index(mountPoint));
}

void TDirectoryListBox::SetDirectory(const QString& folder) {
    const QString path = QDir(folder).absolutePath();
    // The tree's root becomes the mount point holding the folder: for /home/a on the volume
    // mounted at /, that is /.
    SetDrive(QStorageInfo(path).rootPath());
    const QModelIndex index = FModel->index(path);
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        expand(above);
    // Selecting the index fires currentChanged, and FolderChosen reports the change, so returning
    // here keeps OnChange from running twice.
    if (index.isValid() && index != currentIndex()) {
        setCurrentIndex(index); // reports through FolderChosen
        scrollTo(index);
        return;
    }
    // Reached when the index is invalid or already current, so OnChange still fires once.
    FDirectory = path;
    QDir::setCurrent(path);
    UpdateDirLabel();
    if (OnChange)
        OnChange(this);
}

void TDirectoryListBox::FolderChosen(const QModelIndex& index) {
    if (!index.isValid())
        return;
    FDirectory = FModel->filePath(index);
    QDir::setCurrent(FDirectory);
    UpdateDirLabel();
    if (OnChange)
        OnChange(this);
}

void TDirectoryListBox::SetDirLabel(QLabel* label) {
    FDirLabel = label;
    UpdateDirLabel();
}

void TDirectoryListBox::UpdateDirLabel() {
    if (FDirLabel == nullptr)
        return;
    const QString path = QDir::toNativeSeparators(FDirectory);
    // The text is elided to the label's current width, so a resized label needs another
    // UpdateDirLabel call.
    FDirLabel->setText(FDirLabel->fontMetrics().elidedText(path, Qt::ElideMiddle, FDirLabel->width()));
    FDirLabel->setToolTip(path);
}

} // namespace ombrix
