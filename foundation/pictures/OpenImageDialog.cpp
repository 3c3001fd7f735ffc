#include "foundation/pictures/OpenImageDialog.h"

#include "foundation/pictures/LoadPCX.h"
#include "foundation/pictures/PreviewForm.h"
#include "foundation/pictures/SilentPaintPanel.h"
#include "foundation/winutil/BitmapResources.h"
#include "platform/gdi/Bitmap.h"
#include "platform/image/PMultiImage.h"
#include "platform/metafile/Metafile.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <exception>
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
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

// The largest side of a metafile's preview picture.
constexpr int MaxMetafilePreview = 2048;

// A metafile is drawn by the metafile player; nothing when the file is none.
std::optional<TBitmap> MetafilePreview(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (!TMetafile::HasEnhancedHeader(bytes) && !TMetafile::HasPlaceableHeader(bytes))
        return std::nullopt;
    const TMetafile metafile(bytes);
    return TBitmap::FromImage(metafile.ToImage(metafile.BoundedSize(MaxMetafilePreview)));
}

} // namespace

TOpenImageDialog::TOpenImageDialog(QWidget* parent) : QFileDialog(parent) {
    // The preview panel goes into the file dialog's own layout.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setFileMode(QFileDialog::ExistingFile);
    // The filter list shows the descriptions alone, as the filter gives them.
    setOption(QFileDialog::HideNameFilterDetails, true);
    CreatePreviewPanel();
    SetFilter(QString::fromUtf8(SOpenImageFilter));
    connect(this, &QFileDialog::currentChanged, this,
            [this](const QString& fileName) { RunEventHandler(this, [&] { DoSelectionChange(fileName); }); });
}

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
    const QFileInfo info(fileName);
    if (info.isFile() && LoadPreview(fileName))
        ShowPicture();
    else
        ShowNoPicture();
}

bool TOpenImageDialog::LoadPreview(const QString& fileName) {
    try {
        if (QFileInfo(fileName).suffix().compare(QLatin1String("pcx"), Qt::CaseInsensitive) == 0) {
            try {
                PaintBox->SetPicture(*LoadPCX(fileName));
                return true;
            } catch (const std::exception&) {
                // Perhaps the image library knows the file better.
            }
        }
        if (const std::optional<TBitmap> metafile = MetafilePreview(fileName)) {
            PaintBox->SetPicture(*metafile);
            return true;
        }
        PaintBox->SetImageName(fileName);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TOpenImageDialog::ShowPicture() {
    PictureLabel->setText(Format(SPictureDesc, {PaintBox->PictureWidth(), PaintBox->PictureHeight()}));
    PreviewButton->setEnabled(true);
    PaintPanel->SetCaption(QString());
}

void TOpenImageDialog::ShowNoPicture() {
    PictureLabel->setText(QString::fromUtf8(SPictureLabel));
    PreviewButton->setEnabled(false);
    PaintBox->Clear();
    PaintPanel->SetCaption(QString::fromUtf8(SNoPicture));
}

void TOpenImageDialog::PreviewClick() {
    if (PaintBox->Empty())
        return;
    TPreviewForm preview(this, PaintBox->Picture());
    preview.exec();
}

void TOpenImageDialog::done(int result) {
    QToolTip::hideText();
    QFileDialog::done(result);
}
