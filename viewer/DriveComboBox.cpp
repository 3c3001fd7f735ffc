/*
 * Lists the mounted volumes that are valid and ready, each item holding its root path as data.
 * When the user picks an item, the linked folder tree is moved to that root. Refresh and SetDrive
 * block the box's signals while they change the items.
 */
#include "viewer/DriveComboBox.h"

#include "platform/rtl/EventBoundary.h"
#include "viewer/DirectoryListBox.h"

#include <QSignalBlocker>
#include <QStorageInfo>

namespace ombrix {

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent) {
    // Long mount points must not widen the folder pane.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    Refresh();
    connect(this, &QComboBox::activated, this, [this] {
        RunEventHandler(this, [this] {
            if (FDirList != nullptr && !Drive().isEmpty())
                FDirList->SetDirectory(Drive());
        });
    });
}

void TDriveComboBox::Refresh() {
    QSignalBlocker blocker(this);
    // Kept before clearing, so the same drive is chosen again if it is still mounted.
    const QString shown = Drive();
    clear();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString name = volume.displayName();
        const QString root = volume.rootPath();
        // Shown as "root [name]" unless the name is the root itself, for example "/mnt/usb
        // [Stick]".
        addItem(name == root ? root : QStringLiteral("%1 [%2]").arg(root, name), root);
    }
    SetDrive(shown);
}

void TDriveComboBox::SetDrive(const QString& mountPoint) {
    QSignalBlocker blocker(this);
    const int index = findData(mountPoint);
    // A mount point not in the list leaves the current item unchanged.
    if (index >= 0)
        setCurrentIndex(index);
}

} // namespace ombrix
