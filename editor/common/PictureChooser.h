#pragma once

#include <functional>

#include <QString>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace brevanto {

// Picks a picture file: the folder's path, its folders (".." first), the filter
// and the folder's files that match it, and the chosen file's name.
class TPictureChooser : public QWidget {
    Q_OBJECT
public:
    explicit TPictureChooser(QWidget* parent = nullptr);

    QString Folder() const { return FFolder; }
    // Lists folder; a folder that cannot be read lists nothing.
    void SetFolder(const QString& folder);
    // The chosen file with its folder; empty when none is chosen.
    QString FileName() const;
    // Chooses the listed file of that name (no folder).
    void ChooseFile(const QString& name);

    QLineEdit* FolderPath = nullptr;
    QListWidget* Folders = nullptr;
    QComboBox* Filter = nullptr;
    QListWidget* PFiles = nullptr;
    QLineEdit* FileNameEdit = nullptr;

    // A file was chosen.
    std::function<void(QObject* sender)> OnFileClick;

private:
    void ListFolder();
    void OpenFolder(const QString& name);
    void FileChosen();

    QString FFolder;
};

} // namespace brevanto
