#pragma once

#include "viewer/Thumbnail.h"
#include "viewer/ThumbnailLoader.h"

#include <memory>
#include <utility>
#include <vector>

#include <QImage>
#include <QMainWindow>
#include <QString>

class QAction;
class QCheckBox;
class QLabel;
class QPainter;
class QSplitter;
class TDragListBox;
class TMediaPlayer;

namespace ombrix {

class TDirectoryListBox;
class TDriveComboBox;
class TThumbnailDelegate;

inline constexpr const char* SNoAssociation = "No program is associated with this item.";
inline constexpr const char* SCannotCopyIcons = "You cannot copy icons to the clipboard.";
inline constexpr const char* SNoPictureToCopy = "This file has no picture to copy.";
inline constexpr const char* SClipboardFailed = "The picture could not be put on the clipboard.";
inline constexpr const char* SNoSuchFolder = "The folder %s does not exist.";

// What LoadPicture gives for a file: a picture (cached as the file's thumbnail),
// an icon (drawn and let go) or one of the shared placeholders.
struct TLoadedPicture {
    QImage Graphic;
    bool IsPicture = false;
    bool IsPlaceholder = false;
};

// The viewer's window: a folder pane, the files of the chosen folder as cells with
// thumbnails and names in rows across the list, the name and size of the file
// under the pointer, media playback on a click and opening with the associated
// program on a double click.
//
// The thumbnails of pictures are made in the background (ThumbnailLoader), those
// of the cells a paint shows first, so that the window never waits for a
// picture; a cell shows its thumbnail once it is made. Metafiles, icons and the
// other files are drawn by the paint itself.
class TThumbnailForm : public QMainWindow {
    Q_OBJECT

public:
    // Shows folder when it is not empty, else the program folder. A folder that
    // does not exist is reported when the window is first shown, and the program
    // folder is shown instead.
    explicit TThumbnailForm(const QString& folder = {}, QWidget* parent = nullptr);
    ~TThumbnailForm() override;

    // Components.
    QSplitter* Splitter() const { return FSplitter; }
    TDirectoryListBox* Directories() const { return FDirectories; }
    TDriveComboBox* Drives() const { return FDrives; }
    QLabel* LDirectoryName() const { return FLDirectoryName; }
    TDragListBox* Files() const { return FFiles; }
    QLabel* LFileName() const { return FLFileName; }
    QLabel* LFileSize() const { return FLFileSize; }
    QCheckBox* AutoPlay() const { return FAutoPlay; }
    TMediaPlayer* MediaPlayer() const { return FMediaPlayer; }
    QAction* MCopy() const { return FMCopy; }
    QAction* MExit() const { return FMExit; }
    QAction* MContents() const { return FMContents; }
    QAction* MHelpOnHelp() const { return FMHelpOnHelp; }

    // The full path of the file of item index.
    QString ItemFileName(int index) const;
    TThumbnail* Thumbnail(int index) const;
    // The width of a cell's picture as the list is now: what thumbnails are made for.
    int CellWidth() const;
    // The number of cells in a row of the list.
    int ColumnCount() const;
    // Where a cell shows its file's name.
    QRect NameRect(const QRect& cell) const;

    // Event handlers.
    void DirectoriesChange(QObject* sender);
    void FilesDrawItem(QPainter& painter, int index, const QRect& rect, bool selected);
    void FilesMoveOverItem(QObject* sender, int index);
    void FilesClick(QObject* sender);
    void FilesDblClick(QObject* sender);
    void AutoPlayClick();
    void MCopyClick();
    void MContentsClick();
    void MHelpOnHelpClick();
    void MExitClick();
    void ViewerPanelResize();

    // The picture of item index: its thumbnail for a cell cellWidth wide, or at full
    // size for cellWidth 0.
    TLoadedPicture LoadPicture(int index, int cellWidth);
    // What makes the thumbnails of pictures in the background.
    TThumbnailLoader& ThumbnailLoader() const { return *FLoader; }
    // Keeps a thumbnail made in the background; one that cannot be read is
    // remembered as failed.
    void ThumbnailMade(int index, const TThumbnailResult& result);
    void FreeThumbnailGraphics();
    void ClearFiles();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenu();
    QWidget* CreateDirPanel();
    QWidget* CreateViewerPanel();
    QWidget* CreateBottomPanel();
    void ShowInitialFolder();
    void ListFiles(const QString& folder);
    void DrawThumbnail(QPainter& painter, int index, const QRect& rect);
    void DrawName(QPainter& painter, int index, const QRect& rect, bool selected) const;
    TLoadedPicture LoadPictureOnce(int index, int cellWidth);
    TLoadedPicture AssociatedIcon(const QString& fileName);
    void PlaySelected();
    // The pictures a paint of area of the list's viewport draws that have no
    // thumbnail yet.
    std::vector<TThumbnailJob> ThumbnailsWanting(const QRect& area) const;
    // The first and one past the last item whose cells a paint of area draws.
    std::pair<int, int> ItemsPainted(const QRect& area) const;
    bool WantsThumbnail(int index) const;

    QString FInitialFolder;
    bool FShown = false;
    std::vector<std::unique_ptr<TThumbnail>> FThumbnails;
    std::unique_ptr<TThumbnailLoader> FLoader;

    QSplitter* FSplitter = nullptr;
    TDirectoryListBox* FDirectories = nullptr;
    TDriveComboBox* FDrives = nullptr;
    QLabel* FLDirectoryName = nullptr;
    QWidget* FViewerPanel = nullptr;
    TDragListBox* FFiles = nullptr;
    TThumbnailDelegate* FDelegate = nullptr;
    QLabel* FLFileName = nullptr;
    QLabel* FLFileSize = nullptr;
    QCheckBox* FAutoPlay = nullptr;
    TMediaPlayer* FMediaPlayer = nullptr;
    QAction* FMCopy = nullptr;
    QAction* FMExit = nullptr;
    QAction* FMContents = nullptr;
    QAction* FMHelpOnHelp = nullptr;
};

} // namespace ombrix
