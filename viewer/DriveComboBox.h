#pragma once

#include <QComboBox>
#include <QString>

namespace ombrix {

class TDirectoryListBox;

// The drives are the mounted file systems, each by its mount point. Choosing one
// shows its tree, at its top, in DirList.
class TDriveComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TDriveComboBox(QWidget* parent = nullptr);

    // Lists the mounted file systems again.
    void Refresh();
    QString Drive() const { return currentData().toString(); }
    // Shows the drive of mountPoint without reporting a change.
    void SetDrive(const QString& mountPoint);

    TDirectoryListBox* DirList() const { return FDirList; }
    void SetDirList(TDirectoryListBox* list) { FDirList = list; }

private:
    TDirectoryListBox* FDirList = nullptr;
};

} // namespace ombrix
