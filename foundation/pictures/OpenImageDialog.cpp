#include "foundation/pictures/OpenImageDialog.h"

#include "foundation/pictures/PreviewForm.h"
#include "foundation/pictures/SilentPaintPanel.h"
#include "foundation/winutil/BitmapResources.h"
#include "platform/image/PMultiImage.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/UserFolders.h"

#include <utility>

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFuture>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPromise>
#include <QStyle>
#include <QThreadPool>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
constexpr int PicturePanelBorder = 6;
constexpr int PicturePanelWidth = 160;

QIcon PreviewGlyph(const QStyle* style) {
    const QString name = QStringLiteral("IPREVIEWGLYPH");
    if (!FindBitmapResource(name).isEmpty())
        return QIcon(QPixmap::fromImage(LoadBitmapResource(name)));
    return style->standardIcon(QStyle::SP_FileDialogContentsView);
}

// Runs the loader on a thread of the application's pool that is its alone (the
// pool grows past its limit for it), so that a preview never waits behind a
// slower one. The task holds nothing of the dialog: when the dialog is gone it
// ends on its own, and its result is dropped.
QFuture<TPreviewPicture> RunPreviewLoader(TOpenImageDialog::TPreviewLoader loader, const QString& fileName) {
    auto promise = std::make_shared<QPromise<TPreviewPicture>>();
    QFuture<TPreviewPicture> future = promise->future();
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->reserveThread();
    pool->startOnReservedThread([promise, loader = std::move(loader), fileName] {
        promise->start();
        TPreviewPicture preview;
        try {
            preview = loader(fileName);
        } catch (...) {
            // A loader that fails shows nothing, as a picture that cannot be read.
        }
        promise->addResult(std::move(preview));
        promise->finish();
    });
    return future;
}

} // namespace

TOpenImageDialog::TOpenImageDialog(QWidget* parent) : QFileDialog(parent) {
    // The preview panel goes into the file dialog's own layout.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setFileMode(QFileDialog::ExistingFile);
    // The filter list shows the descriptions alone, as the filter gives them.
    setOption(QFileDialog::HideNameFilterDetails, true);
    // Not the current folder, which is the program folder.
    setDirectory(UserDocumentsFolder());
    CreatePreviewPanel();
    SetFilter(QString::fromUtf8(SOpenImageFilter));
    KeepCompletionWithTheDialog();
    connect(this, &QFileDialog::currentChanged, this,
            [this](const QString& fileName) { RunEventHandler(this, [&] { DoSelectionChange(fileName); }); });
}

// A preview still being made is left to end on its own; its watcher goes with the
// dialog, so nothing of the dialog is touched when it ends.
TOpenImageDialog::~TOpenImageDialog() = default;

void TOpenImageDialog::CreatePreviewPanel() {
    PicturePanel = new QWidget(this);
    PicturePanel->setObjectName(QStringLiteral("PicturePanel"));
    PicturePanel->setMinimumWidth(PicturePanelWidth);
    auto* panelLayout = new QVBoxLayout(PicturePanel);
    panelLayout->setContentsMargins(PicturePanelBorder, PicturePanelBorder, PicturePanelBorder,
                                    PicturePanelBorder);

    auto* top = new QHBoxLayout;
    PictureLabel = new QLabel(QString::fromUtf8(SPictureLabel), PicturePanel);
    PictureLabel->setObjectName(QStringLiteral("PictureLabel"));
    PictureLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PreviewButton = new QToolButton(PicturePanel);
    PreviewButton->setObjectName(QStringLiteral("PreviewButton"));
    PreviewButton->setIcon(PreviewGlyph(style()));
    PreviewButton->setToolTip(QString::fromUtf8(SPreviewHint));
    PreviewButton->setAutoRaise(true);
    PreviewButton->setEnabled(false);
    top->addWidget(PictureLabel, 1);
    top->addWidget(PreviewButton);
    panelLayout->addLayout(top);

    PaintPanel = new TSilentPaintPanel(PicturePanel);
    PaintPanel->setObjectName(QStringLiteral("PaintPanel"));
    auto* paintLayout = new QVBoxLayout(PaintPanel);
    paintLayout->setContentsMargins(PaintPanel->contentsMargins());
    PaintBox = new TPMultiImage(PaintPanel);
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    paintLayout->addWidget(PaintBox);
    panelLayout->addWidget(PaintPanel, 1);

    connect(PreviewButton, &QToolButton::clicked, this,
            [this] { RunEventHandler(this, [this] { PreviewClick(); }); });
    PaintBox->OnDblClick = [this](QObject*) { PreviewClick(); };
    PaintBox->OnPaintError = [this](QObject*, const std::exception&) { PaintPanel->PaintFailed(); };

    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(PicturePanel, 0, grid->columnCount(), grid->rowCount(), 1);
    else
        layout()->addWidget(PicturePanel);
}

void TOpenImageDialog::SetFilter(const QString& filter) {
    FFilter = filter;
    setNameFilters(NameFilters(filter));
}

QStringList TOpenImageDialog::NameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList names;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        names.append(QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(u' ')));
    }
    return names;
}

bool TOpenImageDialog::Execute() {
    return exec() == QDialog::Accepted && !selectedFiles().isEmpty();
}

QString TOpenImageDialog::FileName() const {
    return selectedFiles().value(0);
}

void TOpenImageDialog::DoSelectionChange(const QString& fileName) {
    if (fileName == FLastSelection)
        return;
    FLastSelection = fileName;
    ShowNothingYet();
    StartPreview(fileName);
}

void TOpenImageDialog::StartPreview(const QString& fileName) {
    FPreview = std::make_unique<QFutureWatcher<TPreviewPicture>>();
    FPreviewPending = true;
    connect(FPreview.get(), &QFutureWatcherBase::finished, this,
            [this, fileName] { RunEventHandler(this, [&] { PreviewReady(fileName); }); });
    FPreview->setFuture(RunPreviewLoader(PreviewLoader, fileName));
}

void TOpenImageDialog::PreviewReady(const QString& fileName) {
    if (fileName != FLastSelection)
        return;
    FPreviewPending = false;
    const QFuture<TPreviewPicture> future = FPreview->future();
    ShowPreview(fileName, future.resultCount() > 0 ? future.result() : TPreviewPicture());
}

void TOpenImageDialog::ShowPreview(const QString& fileName, const TPreviewPicture& preview) {
    if (preview.Empty()) {
        ShowNoPicture();
        return;
    }
    if (!preview.Bitmap.Empty())
        PaintBox->SetPicture(preview.Bitmap);
    else
        PaintBox->SetImage(fileName, preview.Image);
    ShowPicture();
}

void TOpenImageDialog::ShowPicture() {
    PictureLabel->setText(Format(SPictureDesc, {PaintBox->PictureWidth(), PaintBox->PictureHeight()}));
    PreviewButton->setEnabled(true);
    PaintPanel->SetCaption(QString());
}

void TOpenImageDialog::ShowNoPicture() {
    ShowNothingYet();
    PaintPanel->SetCaption(QString::fromUtf8(SNoPicture));
}

void TOpenImageDialog::ShowNothingYet() {
    PictureLabel->setText(QString::fromUtf8(SPictureLabel));
    PreviewButton->setEnabled(false);
    PaintBox->Clear();
    PaintPanel->SetCaption(QString());
}

void TOpenImageDialog::PreviewClick() {
    if (PaintBox->Empty())
        return;
    TPreviewForm preview(this, PaintBox->Picture());
    preview.exec();
}

// The file name box's completion list is a window of its own, which the dialog
// does not hide with itself: it closes with the dialog, and one that a folder's
// listing arriving later would bring back stays closed while the dialog is.
void TOpenImageDialog::KeepCompletionWithTheDialog() {
    QCompleter* completer = NameCompleter();
    if (!completer || !completer->popup())
        return;
    completer->popup()->installEventFilter(this);
}

QCompleter* TOpenImageDialog::NameCompleter() const {
    const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return name ? name->completer() : nullptr;
}

bool TOpenImageDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && !isVisible()) {
        if (QCompleter* completer = NameCompleter(); completer && watched == completer->popup())
            QMetaObject::invokeMethod(completer->popup(), &QWidget::hide, Qt::QueuedConnection);
    }
    return QFileDialog::eventFilter(watched, event);
}

void TOpenImageDialog::done(int result) {
    QToolTip::hideText();
    if (QCompleter* completer = NameCompleter(); completer && completer->popup())
        completer->popup()->hide();
    QFileDialog::done(result);
}
