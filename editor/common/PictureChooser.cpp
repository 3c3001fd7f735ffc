/*
 * Lays out a two-column picker for picture files: the name box, file list and filter on the left,
 * the folder path and folder list on the right. SetFolder stores an absolute path and ListFolder
 * refills both lists from the disk. Activating a folder item walks into it through SetFolder, and
 * moving the current file row fills the name box and calls OnFileClick. Both handlers run inside
 * RunEventHandler, so an error in them is reported for this widget.
 */
#include "editor/common/PictureChooser.h"

#include "platform/filedialog/FileDialog.h"
#include "platform/rtl/EventBoundary.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace brevanto {

namespace {

// Both the filter's caption and the patterns QDir matches come from this one list, so the two
// always agree.
const char* const PictureMask = "*.BMP;*.JPG;*.PCX;*.PNG;*.TGA;*.TIF;*.WMF";

// Splits the mask at each ';' and passes every piece through CaseBlindPattern; the list above
// gives seven patterns for QDir::entryList.
QStringList MaskPatterns() {
    QStringList patterns;
    for (const QString& pattern : QString::fromLatin1(PictureMask).split(QLatin1Char(';')))
        patterns.append(CaseBlindPattern(pattern));
    return patterns;
}

} // namespace

TPictureChooser::TPictureChooser(QWidget* parent) : QWidget(parent) {
    FolderPath = new QLineEdit(this);
    FolderPath->setReadOnly(true);
    Folders = new QListWidget(this);
    Folders->setObjectName(QStringLiteral("Folders"));
    Filter = new QComboBox(this);
    // The filter holds this single entry, so choosing in it never changes what is listed.
    Filter->addItem(QStringLiteral("Pictures (%1)").arg(QString::fromLatin1(PictureMask)));
    // The long pattern list does not widen its column.
    Filter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Filter->setMinimumContentsLength(12);
    PFiles = new QListWidget(this);
    PFiles->setObjectName(QStringLiteral("PFiles"));
    FileNameEdit = new QLineEdit(this);
    FileNameEdit->setReadOnly(true);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each caption's mnemonic focuses its buddy; "File name" focuses the file list, because the
    // name box is read-only.
    const auto caption = [this](const char* text, QWidget* buddy) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setBuddy(buddy);
        return label;
    };
    layout->addWidget(caption("File &name:", PFiles), 0, 0);
    layout->addWidget(FileNameEdit, 1, 0);
    layout->addWidget(PFiles, 2, 0);
    layout->addWidget(caption("Files of &type:", Filter), 3, 0);
    layout->addWidget(Filter, 4, 0);
    layout->addWidget(caption("&Folders:", Folders), 0, 1);
    layout->addWidget(FolderPath, 1, 1);
    // The folder list spans rows 2 to 4, so it is as tall as the file list, the filter's caption
    // and the filter together.
    layout->addWidget(Folders, 2, 1, 3, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    connect(Folders, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        RunEventHandler(this, [this, item] { OpenFolder(item->text()); });
    });
    // ListFolder blocks this signal while it refills the list, so only a row the user picks, or
    // ChooseFile, reaches FileChosen.
    connect(PFiles, &QListWidget::currentRowChanged, this,
            [this] { RunEventHandler(this, [this] { FileChosen(); }); });
    // A new chooser starts in the user's home folder.
    SetFolder(QDir::homePath());
}

void TPictureChooser::SetFolder(const QString& folder) {
    // absolutePath drops ".." steps, so opening ".." in /home/a stores /home rather than
    // /home/a/.. .
    FFolder = QDir(folder).absolutePath();
    ListFolder();
}

QString TPictureChooser::FileName() const {
    const QListWidgetItem* item = PFiles->currentItem();
    // Joins the stored folder with the current item's text; without a current item the result is
    // empty.
    return item ? QDir(FFolder).filePath(item->text()) : QString();
}

void TPictureChooser::ChooseFile(const QString& name) {
    // The match is exact and case-sensitive: "photo.png" does not choose "Photo.PNG". A name that
    // is not listed leaves the choice unchanged.
    const QList<QListWidgetItem*> found =
        PFiles->findItems(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (!found.isEmpty())
        PFiles->setCurrentItem(found.first());
}

void TPictureChooser::ListFolder() {
    FolderPath->setText(FFolder);
    const QDir dir(FFolder);
    Folders->clear();
    // The root folder has no parent, so it gets no ".." entry.
    if (!dir.isRoot())
        Folders->addItem(QStringLiteral(".."));
    Folders->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    // The blocker keeps clear() and addItems from emitting currentRowChanged, so listing a folder
    // never calls OnFileClick. The name box is emptied by hand instead.
    const QSignalBlocker quiet(PFiles);
    PFiles->clear();
    PFiles->addItems(dir.entryList(MaskPatterns(), QDir::Files, QDir::Name | QDir::IgnoreCase));
    FileNameEdit->clear();
}

void TPictureChooser::OpenFolder(const QString& name) {
    SetFolder(QDir(FFolder).filePath(name));
}

// Clearing the list makes the current item null; then the name box is emptied and OnFileClick is
// not called.
void TPictureChooser::FileChosen() {
    const QListWidgetItem* item = PFiles->currentItem();
    FileNameEdit->setText(item ? item->text() : QString());
    if (item && OnFileClick)
        OnFileClick(this);
}

} // namespace brevanto
