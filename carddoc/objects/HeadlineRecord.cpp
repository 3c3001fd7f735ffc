#include "carddoc/CardErrors.h"
#include "carddoc/Hundredths.h"
#include "carddoc/objects/Headline.h"
#include "foundation/storage/Storage.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Format.h"

#include <algorithm>

#include <QImage>

// The stored records of a headline: the current layout (class version 3, and the
// versions 0 to 2 before it) and the layout of the former headline class, whose
// files name the class "TTextObject". Every value read is checked: a damaged file
// fails with EInvalidImage.

namespace {

// A byte of an enumeration whose highest value is last; a damaged file otherwise.
template <class T>
T ReadHeadlineSetting(TStorage& storage, T last) {
    const uint8_t value = storage.ReadByte();
    if (value > uint8_t(last))
        TStorage::RaiseInvalidFormat();
    return T(value);
}

// Older documents name a picture of the program's Textures folder by the full
// path it had on the machine that wrote them ("C:\...\Textures\Marble.bmp");
// here it is that folder's picture of the same name. Other names stay as stored.
QString ReadTextureName(TStorage& storage) {
    const QString stored = storage.ReadShortString();
    if (!stored.contains(u'\\'))
        return stored;
    const QString path = LocalPathFromStored(stored);
    const bool inTextures =
        ExtractFileName(ExtractFileDir(path)).compare(QStringLiteral("Textures"), Qt::CaseInsensitive) == 0;
    return inTextures ? ExtractFileName(path) : stored;
}

TEsDepth ReadHeadlineDepth(TStorage& storage) {
    const int32_t depth = storage.ReadLongint();
    if (depth < 0 || depth > 255)
        TStorage::RaiseInvalidFormat();
    return TEsDepth(depth);
}

// A font size in points a headline can take; a damaged file otherwise.
int32_t CheckedHeadlineFontSize(int32_t points) {
    if (points < MinHeadlineFontSize || points > MaxHeadlineFontSize)
        TStorage::RaiseInvalidFormat();
    return points;
}

TFontStyles ReadHeadlineFontStyles(TStorage& storage) {
    TFontStyles styles;
    for (TFontStyle style : {fsBold, fsItalic, fsUnderline, fsStrikeOut}) {
        if (storage.ReadBoolean())
            styles.Include(style);
    }
    return styles;
}

void WriteHeadlineFontStyles(TStorage& storage, TFontStyles styles) {
    for (TFontStyle style : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        storage.WriteBoolean(styles.Contains(style));
}

// The words of one line that a wrap may break between: blanks outside
// placeholders part them, so that no placeholder is broken.
QStringList HeadlineWrapWords(const QString& line) {
    QStringList words;
    QString word;
    QChar awaited;
    for (const QChar c : line) {
        if (c == u' ' && awaited.isNull()) {
            words << word;
            word.clear();
            continue;
        }
        word += c;
        if (!awaited.isNull() && c == awaited)
            awaited = QChar();
        else if (c == u'<')
            awaited = u'>';
        else if (c == u'[')
            awaited = u']';
    }
    words << word;
    return words;
}

// text with each of its lines broken at blanks where it would grow wider than
// width pixels on canvas; a word wider than the width keeps a line of its own.
QString WrapHeadlineText(TCanvas& canvas, const QString& text, int32_t width) {
    QStringList wrapped;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        QString current;
        bool started = false;
        for (const QString& word : HeadlineWrapWords(line)) {
            const QString candidate = started ? current + u' ' + word : word;
            if (started && canvas.TextWidth(candidate) > width) {
                wrapped << current;
                current = word;
            } else {
                current = candidate;
            }
            started = true;
        }
        wrapped << current;
    }
    return wrapped.join(QStringLiteral("\r\n"));
}

} // namespace

void THeadlineObject::Store(TStorage& storage) const {
    TTextControlObject::Store(storage);
    for (int32_t i = 0; i < FReplacements->Count(); ++i) {
        const TReplacementText* item = FReplacements->GetItem(i);
        // Positions are 16-bit in the record.
        if (item && item->Position() > INT16_MAX)
            throw EWriteError(Format(SObjectOutOfRange, {GetTypeName()}));
    }
    storage.SetClassVersion(ClassName(), ClassVersion);
    const THeadlineText& label = Label();
    const THeadlineStyle style = THeadlineStyle::Of(label);
    storage.WriteShortString(style.FontName);
    storage.WriteLongint(style.FontSize);
    storage.WriteColor(style.FontColor);
    WriteHeadlineFontStyles(storage, style.FontStyle);
    storage.WriteString(FText);
    storage.WriteByte(style.Alignment);
    storage.WriteColor(style.GraduateFromColor);
    storage.WriteColor(style.GraduateToColor);
    storage.WriteByte(style.GraduateStyle);
    storage.WriteShortString(style.TextureFile);
    storage.WriteBoolean(style.Texture);
    storage.WriteLongint(style.HighlightDepth);
    storage.WriteLongint(style.ShadowDepth);
    storage.WriteByte(style.HighlightStyle);
    storage.WriteByte(style.ShadowStyle);
    storage.WriteColor(style.HighlightColor);
    storage.WriteColor(style.ShadowColor);
    storage.WriteByte(style.HighlightDirection);
    storage.WriteByte(style.ShadowDirection);
    storage.WriteColor(style.BackColor);
    storage.WriteColor(style.BackFromColor);
    storage.WriteColor(style.BackToColor);
    storage.WriteByte(style.BackDirection);
    storage.WriteShortString(style.BackTextureFile);
    storage.WriteByte(style.BackStyle);
    storage.WriteLongint(style.BorderSize);
    storage.WriteColor(style.BorderColor);
    storage.WriteBoolean(style.DeleteBlankLines);
    storage.WriteByte(FTextDirection);
    storage.WriteInstance(FReplacements.get());
}

void THeadlineObject::Load(TStorage& storage) {
    FReplacements = std::make_unique<TReplacementTable>();
    const uint16_t former = storage.GetClassVersion(QString::fromLatin1(TTextObject::ClassName));
    if (former >= 1)
        LoadFormer(storage, former);
    else
        LoadCurrent(storage, storage.GetClassVersion(ClassName()));
    CheckPositions();
    THeadlineText& label = GetHeadlineText();
    label.SetTextDirection(FTextDirection);
    RefreshText();
    FitToLabel();
}

void THeadlineObject::LoadCurrent(TStorage& storage, uint16_t version) {
    if (version > ClassVersion)
        TStorage::RaiseInvalidFormat();
    TTextControlObject::Load(storage);
    THeadlineStyle style;
    style.FontName = storage.ReadShortString();
    style.FontSize = CheckedHeadlineFontSize(storage.ReadLongint());
    style.FontColor = storage.ReadColor();
    style.FontStyle = ReadHeadlineFontStyles(storage);
    FText = version < 2 ? storage.ReadShortString() : storage.ReadString();
    style.Alignment = ReadHeadlineSetting(storage, taCenter);
    style.GraduateFromColor = storage.ReadColor();
    style.GraduateToColor = storage.ReadColor();
    style.GraduateStyle = ReadHeadlineSetting(storage, gsVertical);
    if (version == 0)
        storage.ReadShortString();
    style.TextureFile = ReadTextureName(storage);
    style.Texture = storage.ReadBoolean();
    style.HighlightDepth = ReadHeadlineDepth(storage);
    style.ShadowDepth = ReadHeadlineDepth(storage);
    style.HighlightStyle = ReadHeadlineSetting(storage, ssGraduated);
    style.ShadowStyle = ReadHeadlineSetting(storage, ssGraduated);
    style.HighlightColor = storage.ReadColor();
    style.ShadowColor = storage.ReadColor();
    style.HighlightDirection = ReadHeadlineSetting(storage, sdUpLeft);
    style.ShadowDirection = ReadHeadlineSetting(storage, sdUpLeft);
    style.BackColor = storage.ReadColor();
    style.BackFromColor = storage.ReadColor();
    style.BackToColor = storage.ReadColor();
    style.BackDirection = ReadHeadlineSetting(storage, dVertical);
    style.BackTextureFile = ReadTextureName(storage);
    style.BackStyle = ReadHeadlineSetting(storage, basTexture);
    // The label keeps a border within 0..10, as it does any border it is given.
    style.BorderSize = storage.ReadLongint();
    style.BorderColor = storage.ReadColor();
    style.DeleteBlankLines = storage.ReadBoolean();
    FTextDirection = version >= 3 ? ReadHeadlineSetting(storage, tdUp) : tdRight;
    ReadReplacements(storage);
    style.ApplyTo(GetHeadlineText());
}

void THeadlineObject::LoadFormer(TStorage& storage, uint16_t version) {
    if (version == 1)
        SetRawBounds(ScreenToHundredthsRect(storage.ReadRect()));
    else
        TTextControlObject::Load(storage);
    THeadlineStyle style;
    if (version >= 2) {
        style.BackColor = PaletteColor(ReadPaletteIndex(storage));
        style.BackStyle = storage.ReadBoolean() ? basTransparent : basSolid;
        style.BorderColor = PaletteColor(ReadPaletteIndex(storage));
        style.BorderSize = storage.ReadByte();
    }
    FText = version <= 4 ? storage.ReadPChar() : storage.ReadString();
    if (version <= 3)
        storage.ReadPChar();
    style.FontName = storage.ReadShortString();
    style.FontColor = storage.ReadLongint();
    // Former headlines drew 2 points larger than the same size does now.
    style.FontSize = CheckedHeadlineFontSize(std::max(storage.ReadSmallint() - 2, 1));
    style.FontStyle = ReadHeadlineFontStyles(storage);
    style.Alignment = ReadHeadlineSetting(storage, taCenter);
    const uint8_t shadowKind = ReadHeadlineSetting<uint8_t>(storage, 4);
    const uint8_t shadowColor = storage.ReadByte();
    const uint8_t shadowDepth = storage.ReadByte();
    style.ApplyShadowKind(shadowKind, shadowColor, shadowDepth);
    if (version == 1) {
        const uint8_t back = storage.ReadByte();
        if (back != 255 && !IsPaletteIndex(back))
            TStorage::RaiseInvalidFormat();
        style.BackStyle = back == 255 ? basTransparent : basSolid;
        style.BackColor = PaletteColor(back);
    }
    FTextDirection = ReadHeadlineSetting(storage, tdUp);
    if (version == 1) {
        style.BorderColor = PaletteColor(ReadPaletteIndex(storage));
        style.BorderSize = storage.ReadByte();
    }
    if (version >= 3)
        style.DeleteBlankLines = storage.ReadBoolean();
    if (version >= 4)
        ReadReplacements(storage);
    style.ApplyTo(GetHeadlineText());
    // Former headlines wrapped their text at the object's width; the lines it
    // showed become lines of the text.
    WrapText(GetScreenRect().Width());
}

void THeadlineObject::WrapText(int32_t widthPixels) {
    QImage probe(1, 1, QImage::Format_RGB32);
    TCanvas canvas(probe, ScreenPixelsPerInch());
    canvas.Font().Assign(GetHeadlineText().Font());
    const QString wrapped = WrapHeadlineText(canvas, FText, widthPixels);
    if (wrapped == FText)
        return;
    FText = wrapped;
    if (FReplacements->Count() == 0)
        return;
    // The placeholders stand elsewhere now; the values typed stay with them.
    auto old = std::move(FReplacements);
    FReplacements = std::make_unique<TReplacementTable>();
    ParseReplacements();
    int32_t from = 0;
    for (int32_t i = 0; i < FReplacements->Count(); ++i) {
        auto* prompt = dynamic_cast<TPersonalizedText*>(FReplacements->GetItem(i));
        for (int32_t j = from; prompt && j < old->Count(); ++j) {
            auto* was = dynamic_cast<TPersonalizedText*>(old->GetItem(j));
            if (was && was->GetName() == prompt->GetName()) {
                prompt->SetText(was->GetText());
                from = j + 1;
                break;
            }
        }
    }
}

void THeadlineObject::ReadReplacements(TStorage& storage) {
    std::unique_ptr<TReplacementTable> table = storage.ReadInstanceAs<TReplacementTable>();
    FReplacements = table ? std::move(table) : std::make_unique<TReplacementTable>();
}

void THeadlineObject::CheckPositions() const {
    int32_t last = 0;
    for (int32_t i = 0; i < FReplacements->Count(); ++i) {
        const TReplacementText* item = FReplacements->GetItem(i);
        if (!item || item->Position() <= last || item->Position() > FText.size())
            TStorage::RaiseInvalidFormat();
        last = item->Position();
    }
}
