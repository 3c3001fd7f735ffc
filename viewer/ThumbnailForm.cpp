/*
 * The viewer's main window: a folder tree and a drive box on the left, a list of file cells with
 * pictures on the right, and an autoplay check box below. Choosing a folder clears the list and
 * lists its files, one TThumbnail each. FThumbnails owns them and the items point at them. FLoader
 * then gets a job for every bitmap file, and the finished thumbnails come back through
 * ThumbnailMade. Every other kind is loaded while its cell is painted. Nothing is listed before
 * the window is first shown.
 */
#include "viewer/ThumbnailForm.h"

#include "foundation/dialogs/DragListBox.h"
#include "foundation/utilities/FileNameRoutines.h"
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/BusyCursor.h"
#include "foundation/winutil/HelpCommands.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/help/Help.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/MediaTypes.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"
#include "platform/shell/ShellApi.h"
#include "viewer/DirectoryListBox.h"
#include "viewer/DriveComboBox.h"
#include "viewer/PictureFiles.h"
#include "viewer/PictureRoutines.h"
#include "viewer/Placeholders.h"
#include "viewer/ThumbnailDelegate.h"

#include <algorithm>
#include <new>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

namespace ombrix {

namespace {

constexpr int FormWidth = 450;
constexpr int FormHeight = 417;
constexpr int MinFormWidth = 300;
constexpr int MinFormHeight = 200;
constexpr int SplitterPosition = 230;
constexpr int BottomPanelHeight = 40;
// The list has one column for every this many pixels of its width.
constexpr int ColumnWidth = 96;
// The size icons are drawn at.
constexpr int IconSize = 32;
constexpr int SelectionFrameWidth = 2;

constexpr int ContentsHelpContext = 1;

// A placeholder is not a picture, so a cell never caches it and Copy refuses it.
TLoadedPicture Placeholder(const QImage& image) {
    return {image, false, true};
}

} // namespace

// An empty folder argument falls back to the program folder.
TThumbnailForm::TThumbnailForm(const QString& folder, QWidget* parent)
    : QMainWindow(parent), FInitialFolder(folder.isEmpty() ? ProgramDir : folder),
      FLoader(std::make_unique<TThumbnailLoader>()) {
    setWindowTitle(QStringLiteral("Tavix File Viewer"));
    setMinimumSize(MinFormWidth, MinFormHeight);
    resize(FormWidth, FormHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FMediaPlayer = new TMediaPlayer(this);
    CreateMenu();

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FSplitter = new QSplitter(Qt::Horizontal, client);
    FSplitter->setHandleWidth(3);
    FSplitter->setChildrenCollapsible(false);
    FSplitter->addWidget(CreateDirPanel());
    FSplitter->addWidget(CreateViewerPanel());
    FSplitter->setStretchFactor(1, 1);
    layout->addWidget(FSplitter, 1);
    layout->addWidget(CreateBottomPanel());
    setCentralWidget(client);
    SetHelpFileName(ProgramDirFile(QStringLiteral("Ombrix32.htm")));
    // Each finished thumbnail is handed to ThumbnailMade inside RunEventHandler, with the file
    // list as the handler's object.
    FLoader->OnThumbnail = [this](int index, const TThumbnailResult& result) {
        RunEventHandler(FFiles, [&] { ThumbnailMade(index, result); });
    };
}

// Stops the loader and frees the listing before the members go.
TThumbnailForm::~TThumbnailForm() {
    ClearFiles();
}

void TThumbnailForm::CreateMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    FMCopy = file->addAction(QStringLiteral("&Copy to clipboard"));
    FMCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    FMCopy->setEnabled(false);
    FMExit = file->addAction(QStringLiteral("E&xit"));
    FMExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    FMContents = help->addAction(QStringLiteral("&Contents"));
    FMContents->setShortcut(QKeySequence(Qt::Key_F1));
    FMHelpOnHelp = help->addAction(QStringLiteral("&How to Use Help"));
    // Every menu command runs inside RunEventHandler, with the form as its object.
    const auto handle = [this](QAction* action, void (TThumbnailForm::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { RunEventHandler(this, [&] { (this->*handler)(); }); });
    };
    handle(FMCopy, &TThumbnailForm::MCopyClick);
    handle(FMExit, &TThumbnailForm::MExitClick);
    handle(FMContents, &TThumbnailForm::MContentsClick);
    handle(FMHelpOnHelp, &TThumbnailForm::MHelpOnHelpClick);
}

QWidget* TThumbnailForm::CreateDirPanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 8, 8, 4);
    auto* dLabel = new QLabel(QStringLiteral("&Directory:"), panel);
    FDirectories = new TDirectoryListBox(panel);
    dLabel->setBuddy(FDirectories);
    auto* lDrives = new QLabel(QStringLiteral("D&rives:"), panel);
    FDrives = new TDriveComboBox(panel);
    lDrives->setBuddy(FDrives);
    FLDirectoryName = new QLabel(panel);
    FLDirectoryName->setMinimumWidth(1);
    // The label's own resizes go to eventFilter, which shortens the folder name to the new width.
    FLDirectoryName->installEventFilter(this);
    layout->addWidget(dLabel);
    layout->addWidget(FDirectories, 1);
    layout->addWidget(lDrives);
    layout->addWidget(FDrives);
    layout->addWidget(FLDirectoryName);
    FDrives->SetDirList(FDirectories);
    FDirectories->SetDirLabel(FLDirectoryName);
    // The drive box follows the folder before the file list is rebuilt.
    FDirectories->OnChange = [this](QObject* sender) {
        FDrives->SetDrive(FDirectories->Drive());
        DirectoriesChange(sender);
    };
    return panel;
}

QWidget* TThumbnailForm::CreateViewerPanel() {
    FViewerPanel = new QWidget(this);
    auto* layout = new QGridLayout(FViewerPanel);
    layout->setContentsMargins(8, 8, 8, 4);
    auto* lFiles = new QLabel(QStringLiteral("Fi&les:"), FViewerPanel);
    FFiles = new TDragListBox(FViewerPanel);
    lFiles->setBuddy(FFiles);
    FFiles->SetSorted(true);
    FFiles->SetItemDragEnabled(false);
    // The cells fill a row from left to right, then the next row; as many share a
    // row as the list's width has room for (ViewerPanelResize).
    FFiles->setFlow(QListView::LeftToRight);
    FFiles->setWrapping(true);
    FFiles->setResizeMode(QListView::Adjust);
    FDelegate = new TThumbnailDelegate(FFiles);
    FFiles->setItemDelegate(FDelegate);
    // The list takes its cell height from the delegate, which counts the picture, the name line
    // and the margins.
    FFiles->SetItemHeight(FDelegate->ItemHeight());
    FDelegate->OnDrawItem = [this](QPainter& painter, int index, const QRect& rect, bool selected) {
        RunEventHandler(FFiles, [&] { FilesDrawItem(painter, index, rect, selected); });
    };
    FFiles->OnClick = [this](QObject* sender) { FilesClick(sender); };
    FFiles->OnDblClick = [this](QObject* sender) { FilesDblClick(sender); };
    FFiles->OnMoveOverItem = [this](QObject* sender, int index) { FilesMoveOverItem(sender, index); };
    // The viewport's own events: it has its new size when told of it.
    FFiles->viewport()->installEventFilter(this);

    auto* lFileNamePrompt = new QLabel(QStringLiteral("File name:"), FViewerPanel);
    auto* lFileSizePrompt = new QLabel(QStringLiteral("File size:"), FViewerPanel);
    lFileNamePrompt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lFileSizePrompt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FLFileName = new QLabel(FViewerPanel);
    FLFileSize = new QLabel(FViewerPanel);
    FLFileName->setMinimumWidth(1);
    layout->addWidget(lFiles, 0, 0, 1, 2);
    layout->addWidget(FFiles, 1, 0, 1, 2);
    layout->addWidget(lFileNamePrompt, 2, 0);
    layout->addWidget(FLFileName, 2, 1);
    layout->addWidget(lFileSizePrompt, 3, 0);
    layout->addWidget(FLFileSize, 3, 1);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
    return FViewerPanel;
}

QWidget* TThumbnailForm::CreateBottomPanel() {
    auto* panel = new QWidget(this);
    panel->setFixedHeight(BottomPanelHeight);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 0, 8, 0);
    FAutoPlay = new QCheckBox(QStringLiteral("Autoplay multimedia"), panel);
    FAutoPlay->setChecked(true);
    connect(FAutoPlay, &QCheckBox::clicked, this,
            [this] { RunEventHandler(this, [this] { AutoPlayClick(); }); });
    layout->addWidget(FAutoPlay);
    layout->addStretch(1);
    return panel;
}

QString TThumbnailForm::ItemFileName(int index) const {
    return DefaultPath(FFiles->ItemText(index), FDirectories->Directory());
}

TThumbnail* TThumbnailForm::Thumbnail(int index) const {
    return static_cast<TThumbnail*>(FFiles->Objects(index).value<void*>());
}

int TThumbnailForm::CellWidth() const {
    return FDelegate->CellWidth();
}

int TThumbnailForm::ColumnCount() const {
    return FDelegate->Columns();
}

// The first listing waits for the first show; DirectoriesChange ignores every change before it.
void TThumbnailForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    RunEventHandler(this, [this] { ShowInitialFolder(); });
}

// A folder that does not exist is reported, and the program folder is shown instead.
void TThumbnailForm::ShowInitialFolder() {
    if (!QFileInfo(FInitialFolder).isDir()) {
        const QString missing = FInitialFolder;
        FInitialFolder = ProgramDir;
        ErrorBox(Format(SNoSuchFolder, {QDir::toNativeSeparators(missing)}));
    }
    FDirectories->SetDirectory(FInitialFolder);
}

// Example: a window 450 wide gets a left pane of min(230, 225) = 225 and a right one of 450 - 225
// - 3 = 222.
void TThumbnailForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The splitter fills the window's width; its own may not be laid out yet.
    const int width = event->size().width();
    const int left = std::min(SplitterPosition, width / 2);
    FSplitter->setSizes({left, std::max(0, width - left - FSplitter->handleWidth())});
}

// The folder label's filter is installed before the list exists, so its events can come while
// FFiles is still null.
bool TThumbnailForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FLDirectoryName && event->type() == QEvent::Resize) {
        FDirectories->UpdateDirLabel();
    } else if (FFiles == nullptr) {
        // The list is made after the folder pane.
    } else if (watched == FFiles->viewport() && event->type() == QEvent::Resize) {
        RunEventHandler(this, [this] { ViewerPanelResize(); });
    } else if (watched == FFiles->viewport() && event->type() == QEvent::Paint) {
        // The pictures this paint shows are made before all others: after a
        // scroll, those that came into view.
        const QRect area = static_cast<QPaintEvent*>(event)->rect();
        RunEventHandler(this, [&] { FLoader->Prioritise(ThumbnailsWanting(area)); });
    }
    // Every event is passed on, so the filter only watches and never swallows one.
    return QMainWindow::eventFilter(watched, event);
}

// Example: a viewport 300 wide gets 300 / 96 = 3 columns; one narrower than 96 gives 0, which
// SetColumns raises to 1. The loader then makes later thumbnails for the new cell width.
void TThumbnailForm::ViewerPanelResize() {
    FDelegate->SetColumns(FFiles->viewport()->width() / ColumnWidth);
    FFiles->doItemsLayout();
    FLoader->SetCellWidth(CellWidth());
}

void TThumbnailForm::DirectoriesChange(QObject* /*sender*/) {
    if (!FShown)
        return;
    // The list is emptied, so nothing stays selected to copy.
    FMCopy->setEnabled(false);
    ClearFiles();
    TBusyGuard busy;
    ListFiles(FDirectories->Directory());
}

void TThumbnailForm::ListFiles(const QString& folder) {
    // Files only, hidden ones included and folders left out, sorted by name.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) {
        FThumbnails.push_back(std::make_unique<TThumbnail>(file.size()));
        // The list is sorted, so a new item may go anywhere: its own index comes from AddItem.
        // Because earlier indices move as later names are inserted, the jobs are built only after
        // every item is in.
        const int index = FFiles->AddItem(file.fileName(),
                                          QVariant::fromValue(static_cast<void*>(FThumbnails.back().get())));
        // The cell may show only part of a long name.
        FFiles->item(index)->setToolTip(file.fileName());
    }
    // In the order of the list: the first cells are the ones in view.
    std::vector<TThumbnailJob> jobs;
    // Only bitmap files with no thumbnail and no failed read become jobs.
    for (int index = 0; index < FFiles->Count(); ++index)
        if (WantsThumbnail(index))
            jobs.push_back({index, ItemFileName(index)});
    FLoader->SetCellWidth(CellWidth());
    FLoader->Start(std::move(jobs));
}

// The loader stops first, then the items go, then the thumbnails they point at, so no item is left
// pointing at a freed thumbnail.
void TThumbnailForm::ClearFiles() {
    FLoader->Stop();
    if (FFiles != nullptr)
        FFiles->clear();
    FThumbnails.clear();
}

// Only the cached pictures are freed; a failed read stays remembered. Each cell makes its picture
// again at its next paint.
void TThumbnailForm::FreeThumbnailGraphics() {
    for (const auto& thumbnail : FThumbnails)
        thumbnail->FreeGraphic();
}

// True only for the loader's files: bitmaps whose thumbnail is neither made nor failed. Such a
// cell stays blank until its result comes.
bool TThumbnailForm::WantsThumbnail(int index) const {
    const TThumbnail* thumbnail = Thumbnail(index);
    return !thumbnail->HasGraphic() && !thumbnail->LoadFailed() &&
           PictureKindOfFile(FFiles->ItemText(index)) == TPictureKind::pkBitmap;
}

// Returns the half-open range of items whose rows meet area. Both searches depend on cell tops and
// bottoms never going up. Example: nine items, three to a row, rows at y 0-99, 100-199 and
// 200-299, and area from 150 to 250. The first search gives 3 and the second 9.
std::pair<int, int> TThumbnailForm::ItemsPainted(const QRect& area) const {
    // The cells stand in rows in the order of the items, so their tops and bottoms
    // never go up from one item to the next.
    const auto firstWhere = [this](const auto& condition) {
        int low = 0;
        int high = FFiles->Count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (condition(FFiles->visualRect(FFiles->model()->index(middle, 0))))
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    };
    return {firstWhere([&area](const QRect& cell) { return cell.bottom() >= area.top(); }),
            firstWhere([&area](const QRect& cell) { return cell.top() > area.bottom(); })};
}

std::vector<TThumbnailJob> TThumbnailForm::ThumbnailsWanting(const QRect& area) const {
    std::vector<TThumbnailJob> wanting;
    const auto [first, last] = ItemsPainted(area);
    // A row inside the range may still have cells outside the area's sides, so each cell is
    // tested.
    for (int index = first; index < last; ++index)
        if (FFiles->visualRect(FFiles->model()->index(index, 0)).intersects(area) && WantsThumbnail(index))
            wanting.push_back({index, ItemFileName(index)});
    return wanting;
}

void TThumbnailForm::ThumbnailMade(int index, const TThumbnailResult& result) {
    TThumbnail* thumbnail = Thumbnail(index);
    if (!result) {
        // Out of memory in the background: loaded here as a paint would, which
        // gives up the other thumbnails and tries once more.
        const TLoadedPicture picture = LoadPicture(index, CellWidth());
        if (picture.IsPicture)
            thumbnail->SetGraphic(picture.Graphic);
    } else if (result->isNull()) {
        // The file is never asked for again, and its cell shows the Unknown placeholder.
        thumbnail->SetLoadFailed(true);
    } else {
        thumbnail->SetGraphic(*result);
    }
    // Repaints that one cell only.
    FFiles->update(FFiles->model()->index(index, 0));
}

// After running out of memory, every cached thumbnail is freed and the load tried once more. A
// second failure goes to the caller.
TLoadedPicture TThumbnailForm::LoadPicture(int index, int cellWidth) {
    try {
        return LoadPictureOnce(index, cellWidth);
    } catch (const std::bad_alloc&) {
        FreeThumbnailGraphics();
    } catch (const EOutOfMemory&) {
        FreeThumbnailGraphics();
    }
    return LoadPictureOnce(index, cellWidth);
}

// cellWidth 0 asks for the whole picture, as Copy does. A cell asks for a thumbnail that wide. A
// remembered failure stops only cell loads, so Copy always reads the file again.
TLoadedPicture TThumbnailForm::LoadPictureOnce(int index, int cellWidth) {
    const QString fileName = ItemFileName(index);
    switch (PictureKindOfFile(fileName)) {
    case TPictureKind::pkBitmap: {
        TThumbnail* thumbnail = Thumbnail(index);
        if (cellWidth > 0 && thumbnail->LoadFailed())
            return Placeholder(UnknownPlaceholder());
        TBusyGuard busy;
        try {
            return {cellWidth > 0 ? ReadThumbnail(fileName, cellWidth) : ReadPicture(fileName), true, false};
        } catch (const EInvalidGraphic&) {
            // Recorded so that the file's cell is not read again at every paint.
            thumbnail->SetLoadFailed(true);
            return Placeholder(UnknownPlaceholder());
        }
    }
    case TPictureKind::pkMetafile: {
        TThumbnail* thumbnail = Thumbnail(index);
        if (cellWidth > 0 && thumbnail->LoadFailed())
            return Placeholder(UnknownPlaceholder());
        TBusyGuard busy;
        try {
            return {ReadMetafilePicture(fileName, cellWidth), true, false};
        } catch (const EInvalidGraphic&) {
            thumbnail->SetLoadFailed(true);
            return Placeholder(UnknownPlaceholder());
        }
    }
    // An icon is not marked as a picture: its cell is not cached, so it is read again at each
    // paint, and Copy refuses it.
    case TPictureKind::pkIcon:
        try {
            return {LoadIconFile(fileName), false, false};
        } catch (const EInvalidGraphic&) {
            return Placeholder(UnknownPlaceholder());
        }
    // A video the media types know gets the Video placeholder; any other gets its program's icon.
    case TPictureKind::pkVideo:
        if (IsMediaFile(fileName))
            return Placeholder(VideoPlaceholder());
        return AssociatedIcon(fileName);
    case TPictureKind::pkOther:
        break;
    }
    return AssociatedIcon(fileName);
}

// The icon of the program that opens the file, at 32 x 32, or the Unknown placeholder when no
// program is found or its icon is empty. It is never cached or copied.
TLoadedPicture TThumbnailForm::AssociatedIcon(const QString& fileName) {
    if (FindExecutable(fileName).isEmpty())
        return Placeholder(UnknownPlaceholder());
    const QImage icon = AssociatedProgramIcon(fileName).pixmap(IconSize, IconSize).toImage();
    if (icon.isNull())
        return Placeholder(UnknownPlaceholder());
    return {icon, false, false};
}

// The background goes first so that transparent pictures show it. The frame goes last so that it
// lies over the picture.
void TThumbnailForm::FilesDrawItem(QPainter& painter, int index, const QRect& rect, bool selected) {
    const QPalette& palette = FFiles->palette();
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    // Transparent pictures show the list's own background through them.
    painter.fillRect(rect, selected ? highlight : palette.color(QPalette::Active, QPalette::Base));
    DrawThumbnail(painter, index, rect);
    DrawName(painter, index, rect, selected);
    if (selected) {
        // The frame keeps the selection visible over a picture that fills its cell.
        painter.setPen(QPen(highlight, SelectionFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the path, so insetting by one pixel keeps the two-pixel frame
        // inside the cell.
        painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    }
}

// Example: an 80 x 40 thumbnail in a cell 80 wide is drawn at (0, 12); a 32 x 32 icon at (24, 16).
void TThumbnailForm::DrawThumbnail(QPainter& painter, int index, const QRect& rect) {
    const QRect cell = TThumbnailDelegate::PictureRect(rect);
    TThumbnail* thumbnail = Thumbnail(index);
    QImage graphic = thumbnail->Graphic();
    // The picture is being made in the background; the cell shows it when it is.
    if (graphic.isNull() && WantsThumbnail(index))
        return;
    if (graphic.isNull()) {
        TLoadedPicture picture = LoadPicture(index, cell.width());
        // A placeholder or icon is drawn but not kept, so it is loaded again at the cell's next
        // paint.
        if (picture.IsPicture)
            thumbnail->SetGraphic(picture.Graphic);
        graphic = std::move(picture.Graphic);
    }
    painter.drawImage(cell.left() + (cell.width() - graphic.width()) / 2,
                      cell.top() + (CellHeight - graphic.height()) / 2, graphic);
}

QRect TThumbnailForm::NameRect(const QRect& cell) const {
    return FDelegate->NameRect(cell);
}

void TThumbnailForm::DrawName(QPainter& painter, int index, const QRect& rect, bool selected) const {
    const QRect area = NameRect(rect);
    // Long names lose their middle, keeping the start and the extension.
    const QString name =
        FFiles->fontMetrics().elidedText(FFiles->ItemText(index), Qt::ElideMiddle, area.width());
    const QPalette& palette = FFiles->palette();
    painter.setFont(FFiles->font());
    painter.setPen(palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, name);
}

void TThumbnailForm::FilesMoveOverItem(QObject* /*sender*/, int index) {
    // A negative index means the pointer is over no item.
    if (index < 0) {
        FLFileName->clear();
        FLFileSize->clear();
        return;
    }
    FLFileName->setText(FFiles->ItemText(index));
    FLFileSize->setText(QStringLiteral("%1 bytes").arg(Thumbnail(index)->FileSize()));
}

void TThumbnailForm::PlaySelected() {
    const int index = FFiles->ItemIndex();
    // Only files the media types know are played.
    if (index < 0 || !IsMediaFile(ItemFileName(index)))
        return;
    FMediaPlayer->SetFileName(ItemFileName(index));
    // A file that will not open is dropped silently. One that opens but will not play is closed
    // again.
    try {
        FMediaPlayer->Open();
    } catch (const Exception&) {
        return;
    }
    try {
        FMediaPlayer->Play();
    } catch (const Exception&) {
        FMediaPlayer->Close();
    }
}

void TThumbnailForm::FilesClick(QObject* /*sender*/) {
    if (FFiles->ItemIndex() < 0)
        return;
    if (FAutoPlay->isChecked())
        PlaySelected();
    // Copy is enabled for any selected item. MCopyClick decides later whether it holds a picture.
    FMCopy->setEnabled(true);
}

void TThumbnailForm::AutoPlayClick() {
    // Checking the box plays the current selection at once. Unchecking it stops playback, ignoring
    // any error.
    if (FAutoPlay->isChecked()) {
        FilesClick(FAutoPlay);
        return;
    }
    try {
        FMediaPlayer->Stop();
    } catch (const Exception&) {
    }
}

void TThumbnailForm::FilesDblClick(QObject* /*sender*/) {
    const int index = FFiles->ItemIndex();
    if (index < 0)
        return;
    const QString fileName = ItemFileName(index);
    // Opening a program would run it: that is not the viewer's job.
    if (IsProgramFile(fileName) || FindExecutable(fileName).isEmpty()) {
        ErrorBox(QString::fromUtf8(SNoAssociation));
        return;
    }
    bool opened = false;
    {
        // The busy cursor ends with its block, before any message box appears.
        TBusyGuard busy;
        opened = ShellOpen(fileName);
    }
    // The desktop knew a program but could not start it: nothing was opened.
    if (!opened)
        ErrorBox(QString::fromUtf8(SNoAssociation));
}

void TThumbnailForm::MCopyClick() {
    const int index = FFiles->ItemIndex();
    if (index < 0)
        return;
    // Width 0 loads the whole picture: the full bitmap, or the metafile at its own size.
    const TLoadedPicture picture = LoadPicture(index, 0);
    // Neither a picture nor a placeholder means an icon.
    if (!picture.IsPicture && !picture.IsPlaceholder) {
        ErrorBox(QString::fromUtf8(SCannotCopyIcons));
        return;
    }
    // A placeholder stands for a file whose picture could not be read.
    if (!picture.IsPicture) {
        ErrorBox(QString::fromUtf8(SNoPictureToCopy));
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setImage(picture.Graphic);
    // The clipboard is read back; an empty image there means the copy did not take.
    if (clipboard->image().isNull())
        ErrorBox(QString::fromUtf8(SClipboardFailed));
}

void TThumbnailForm::MContentsClick() {
    ShowHelpContext(ContentsHelpContext);
}

void TThumbnailForm::MHelpOnHelpClick() {
    ShowHelpOnHelp();
}

void TThumbnailForm::MExitClick() {
    close();
}

} // namespace ombrix
