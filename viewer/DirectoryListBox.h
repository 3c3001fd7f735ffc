#pragma once

#include <functional>

#include <QString>
#include <QTreeView>

class QFileSystemModel;
class QLabel;

namespace ombrix {

// The folder tree of one drive (a mounted file system). Choosing a folder makes it
// the current folder and reports the change; the label DirLabel shows its path,
// shortened in the middle to the label's width.
class TDirectoryListBox : public QTreeView {
    Q_OBJECT

public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    const QString& Directory() const { return FDirectory; }
    // Shows folder (and the tree of the drive it is on), makes it current and
    // reports the change.
    void SetDirectory(const QString& folder);
    // The mount point the tree starts at.
    QString Drive() const;
    void SetDrive(const QString& mountPoint);

    QLabel* DirLabel() const { return FDirLabel; }
    void SetDirLabel(QLabel* label);
    // Shortens the path in DirLabel to the label's width again.
    void UpdateDirLabel();

    std::function<void(QObject* sender)> OnChange;

private:
    void FolderChosen(const QModelIndex& index);

    QFileSystemModel* FModel;
    QString FDirectory;
    QLabel* FDirLabel = nullptr;
};

} // namespace ombrix
