#include "carddoc/HeadlineText.h"

#include "foundation/pictures/PreviewPicture.h"
#include "foundation/utilities/FileNameRoutines.h"
#include "foundation/utilities/NumberRoutines.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/rtl/FileNames.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QPainter>

// The label's properties, its fitting and its texture pictures; the painting is
// in HeadlinePaint.cpp.

namespace {

bool HasFolder(const QString& fileName) {
    return fileName.contains(PathDelim);
}

bool IsTexturesFolder(const QString& folder) {
    return QDir::cleanPath(folder).compare(QDir::cleanPath(GetTexturesFolder()), Qt::CaseInsensitive) == 0;
}

// Where the picture of a stored texture name lies: a bare name in the Textures
// folder. Names come from documents, so only a file that really lies inside the
// Textures folder (links and ".." resolved) is read; anything else gives none.
QString TexturePicturePath(const QString& storedName) {
    if (storedName.isEmpty())
        return {};
    const QDir textures(GetTexturesFolder());
    const QString folder = textures.canonicalPath();
    const QString path = HasFolder(storedName) ? storedName : textures.filePath(storedName);
    const QString file = QFileInfo(path).canonicalFilePath();
    if (folder.isEmpty() || file.isEmpty() || !file.startsWith(folder + PathDelim))
        return {};
    return file;
}

// A picture file read whole, in any format the open-picture dialog shows (PCX and
// the metafiles too); a null image when it is missing, no picture or outside the
// Textures folder, so that a headline whose texture is gone still paints.
QImage ReadTexturePicture(const QString& storedName) {
    const QString path = TexturePicturePath(storedName);
    if (path.isEmpty())
        return {};
    const TPreviewPicture picture = TPreviewPicture::Load(path);
    return picture.Bitmap.Empty() ? picture.Image : picture.Bitmap.ToImage();
}

} // namespace

QString GetTexturesFolder() {
    return ProgramDirFile(QStringLiteral("Textures"));
}

bool IsTextureFileReadable(const QString& fileName) {
    return !TexturePicturePath(fileName).isEmpty();
}

THeadlineText::THeadlineText() {
    FFont.SetPixelsPerInch(ScreenPixelsPerInch());
    FFont.SetSize(8);
}

THeadlineText::~THeadlineText() = default;

void THeadlineText::SetFont(const TFont& font) {
    FFont.Assign(font);
}

void THeadlineText::SetAlignment(TAlignment alignment) {
    FAlignment = alignment;
}

void THeadlineText::SetColor(TColor color) {
    FColor = color;
}

void THeadlineText::SetTransparent(bool transparent) {
    FTransparent = transparent;
}

void THeadlineText::SetWordWrap(bool wordWrap) {
    FWordWrap = wordWrap;
}

void THeadlineText::SetShowAccelChar(bool show) {
    FShowAccelChar = show;
}

void THeadlineText::SetAppearance(TEsAppearance appearance) {
    FAppearance = appearance;
}

// The shadow appearance goes with the shadow: records keep no flag of their own,
// so the wizard's and former headlines' shadows read back, copy and pass the
// dialog as shadows.
void THeadlineText::SetCustomSettings(const TEsCustomSettings& settings) {
    FCustomSettings = settings;
    FAppearance = settings.ShadowDirection() != sdNone ? apShadow : apNone;
}

void THeadlineText::SetBackStyle(TBackStyle style) {
    FBackStyle = style;
    FTransparent = style == basTransparent;
}

void THeadlineText::SetBackFromColor(TColor color) {
    FBackFromColor = color;
}

void THeadlineText::SetBackToColor(TColor color) {
    FBackToColor = color;
}

void THeadlineText::SetBackDirection(TGradDirection direction) {
    FBackDirection = direction;
}

void THeadlineText::SetBackTextureFile(const QString& fileName) {
    LoadTexture(fileName, FBackTextureFile, FBackTextureBitmap);
}

void THeadlineText::SetBorderColor(TColor color) {
    FBorderColor = color;
}

void THeadlineText::SetBorderSize(int32_t size) {
    FBorderSize = std::clamp(size, 0, MaxBorderSize);
}

void THeadlineText::SetDeleteBlankLines(bool on) {
    FDeleteBlankLines = on;
    Refit();
}

void THeadlineText::SetGraduateToColor(TColor color) {
    FGraduateToColor = color;
}

void THeadlineText::SetLines(const QStringList& lines) {
    FLines = lines;
    Refit();
}

void THeadlineText::SetTextDirection(TTextDirection direction) {
    // A value no direction has reads upright.
    FTextDirection = direction <= tdUp ? direction : tdRight;
    Refit();
}

void THeadlineText::SetTextureFile(const QString& fileName) {
    LoadTexture(fileName, FTextureFile, FTextureBitmap);
}

void THeadlineText::LoadTexture(const QString& fileName, QString& storedName, QImage& picture) {
    if (fileName == storedName)
        return;
    // A picture of the Textures folder is kept by its bare name, so that documents
    // find it in the program folder wherever the program is installed.
    const bool inTextures = HasFolder(fileName) && IsTexturesFolder(ExtractFileDir(fileName));
    storedName = inTextures ? ExtractFileName(fileName) : fileName;
    // Read from where the stored name leads, so that a folder named in other case
    // still finds the picture in the Textures folder.
    picture = ReadTexturePicture(storedName);
}

void THeadlineText::AssignTo(THeadlineText& dest) const {
    dest.SetFont(FFont);
    dest.SetAlignment(FAlignment);
    dest.SetColor(FColor);
    dest.SetCustomSettings(FCustomSettings);
    dest.SetGraduateToColor(FGraduateToColor);
    dest.SetTexture(FTexture);
    dest.SetTextureFile(FTextureFile);
    dest.SetBackStyle(FBackStyle);
    dest.SetBackFromColor(FBackFromColor);
    dest.SetBackToColor(FBackToColor);
    dest.SetBackTextureFile(FBackTextureFile);
    dest.SetBackDirection(FBackDirection);
    dest.SetBorderColor(FBorderColor);
    dest.SetBorderSize(FBorderSize);
    dest.SetDeleteBlankLines(FDeleteBlankLines);
}

uint32_t THeadlineText::TextFormat() const {
    static constexpr uint32_t AlignmentFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    uint32_t format = AlignmentFlags[FAlignment <= taCenter ? FAlignment : taLeftJustify] | DT_EXPANDTABS;
    if (FWordWrap)
        format |= DT_WORDBREAK;
    if (!FShowAccelChar)
        format |= DT_NOPREFIX;
    return format;
}

THeadlineText::TLinesExtent THeadlineText::MeasureLines(TCanvas& canvas) const {
    // Each line alone, tabs expanded, as it will be drawn; skipped lines take no room.
    const uint32_t format =
        DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX | (TextFormat() & (DT_CENTER | DT_RIGHT));
    TLinesExtent extent;
    for (const QString& line : FLines) {
        if (Skipped(line))
            continue;
        TRect rect;
        canvas.DrawText(line, rect, format);
        extent.Width = std::max(extent.Width, rect.Width());
        extent.Height += rect.Height();
        extent.LineHeight = rect.Height();
        ++extent.Shown;
    }
    return extent;
}

TPoint THeadlineText::Anchor() const {
    const QRect bounds = geometry();
    const int32_t right = bounds.x() + bounds.width();
    const int32_t bottom = bounds.y() + bounds.height();
    switch (FFittedDirection) {
    case tdDown:
        return {right, bounds.y()};
    case tdLeft:
        return {right, bottom};
    case tdUp:
        return {bounds.x(), bottom};
    default:
        return {bounds.x(), bounds.y()};
    }
}

void THeadlineText::FitBounds() {
    const TPoint highlight = ShadeOffset(FCustomSettings.HighlightDirection());
    const TPoint shadow = ShadeOffset(FCustomSettings.ShadowDirection());
    const int32_t hx = FCustomSettings.HighlightDepth() * highlight.X;
    const int32_t sx = FCustomSettings.ShadowDepth() * shadow.X;
    const int32_t hy = FCustomSettings.HighlightDepth() * highlight.Y;
    const int32_t sy = FCustomSettings.ShadowDepth() * shadow.Y;
    const int32_t extraX = MaxOf({hx, sx, 0}) - MinOf({hx, sx, 0});
    const int32_t extraY = MaxOf({hy, sy, 0}) - MinOf({hy, sy, 0});

    QImage probe(1, 1, QImage::Format_RGB32);
    TCanvas canvas(probe, ScreenPixelsPerInch());
    canvas.Font().Assign(FFont);
    const TLinesExtent extent = MeasureLines(canvas);
    if (extent.Shown > 0)
        FLineHeight = extent.LineHeight;
    FTextWidth = extent.Width;

    const int32_t w = FTextWidth + extraX + 2 * FBorderSize;
    const int32_t h = extent.Shown * FLineHeight + extraY + 2 * FBorderSize;
    const TPoint a = Anchor();
    switch (FTextDirection) {
    case tdDown:
        FGeometry = QRect(a.X - h, a.Y, h, w);
        break;
    case tdLeft:
        FGeometry = QRect(a.X - w, a.Y - h, w, h);
        break;
    case tdUp:
        FGeometry = QRect(a.X, a.Y - w, h, w);
        break;
    default:
        FGeometry = QRect(a.X, a.Y, w, h);
        break;
    }
    FFittedDirection = FTextDirection;
}

void THeadlineText::Refit() {
    FitBounds();
}

