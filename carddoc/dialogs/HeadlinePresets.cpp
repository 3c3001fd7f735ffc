/*
 * Keeps headline style presets as numbered sections of an ini document and converts each one to
 * and from a THeadlineStyle. The constructor loads the file and keeps a text snapshot of its
 * preset sections. Read goes through THeadlinePresetReader, which applies defaults and range
 * checks to every key. Write, Delete and Exchange change only the in-memory document and set
 * FModified. Save reloads the file and compares its presets with the snapshot; only when they
 * match does it replace the preset sections and write the file. Colours pass through ColorToString
 * and StringToColor, which try the named-colour table before numbers.
 */
#include "carddoc/dialogs/HeadlinePresets.h"

#include <array>
#include <utility>

namespace {

// Pairs a colour with the name the presets file uses for it; both conversions scan the table in
// order and take the first match.
struct TPresetColorName {
    TColor Color;
    const char* Name;
};

// The named colours, the standard ones before the system ones.
const std::array<TPresetColorName, 41> PresetColorNames{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
}};

// Decimal, or hexadecimal after "$"; nothing when the text is neither.
std::optional<int64_t> PresetNumber(const QString& text) {
    // Surrounding spaces are trimmed first, so " $1A " reads as 26 and "12" as 12; "$" alone or an
    // empty string fails and gives nothing.
    bool ok = false;
    const QString t = text.trimmed();
    const qint64 value = t.startsWith(u'$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    return ok ? std::optional<int64_t>(value) : std::nullopt;
}

// Reads the keys of one section of a document it only references, so it is used only within Read,
// while the document lives.
class THeadlinePresetReader {
public:
    THeadlinePresetReader(const TIniDocument& document, QString section)
        : FDocument(document), FSection(std::move(section)) {}

    // A key the section lacks yields defaultValue.
    QString String(const char* key, const QString& defaultValue) const {
        return FDocument.Value(FSection, QString::fromLatin1(key)).value_or(defaultValue);
    }
    int32_t Integer(const char* key, int32_t defaultValue) const {
        const std::optional<int64_t> value = PresetNumber(String(key, QString()));
        // A missing or unreadable key, or one outside the 32-bit range such as 3000000000, gives
        // defaultValue rather than a wrapped number.
        return value && *value >= INT32_MIN && *value <= INT32_MAX ? int32_t(*value) : defaultValue;
    }
    // Any nonzero number reads as true; a missing or unreadable key reads as false.
    bool Bool(const char* key) const { return Integer(key, 0) != 0; }
    // A missing key reads as the text "0", which StringToColor turns into colour value 0.
    TColor Color(const char* key) const { return StringToColor(String(key, QStringLiteral("0"))); }
    // A value no setting has reads as the first one.
    template <class T>
    T Setting(const char* key, int32_t defaultValue, T last) const {
        const int32_t value = Integer(key, defaultValue);
        // The default passes the same check, so for Alignment (default 2, last taCenter) a stored
        // 7 reads as T(0), not 2.
        return value >= 0 && value <= int32_t(last) ? T(value) : T(0);
    }

private:
    const TIniDocument& FDocument;
    QString FSection;
};

} // namespace

// Writes the name when the table has one; otherwise the value goes out as "$" and eight upper-case
// hex digits, e.g. 0xabcdef becomes "$00ABCDEF".
QString ColorToString(TColor color) {
    for (const TPresetColorName& named : PresetColorNames) {
        if (named.Color == color)
            return QString::fromLatin1(named.Name);
    }
    return u'$' + QStringLiteral("%1").arg(uint32_t(color), 8, 16, QLatin1Char('0')).toUpper();
}

// Names match without regard to case, so "CLRED" reads as clRed. Other text goes through
// PresetNumber, whose result keeps only its low 32 bits. Text that is neither reads as clBlack.
TColor StringToColor(const QString& text) {
    for (const TPresetColorName& named : PresetColorNames) {
        if (text.compare(QLatin1String(named.Name), Qt::CaseInsensitive) == 0)
            return named.Color;
    }
    const std::optional<int64_t> value = PresetNumber(text);
    return value ? TColor(uint32_t(*value)) : clBlack;
}

// The initialisers rely on the members' declaration order: FFileName is set before FDocument loads
// from it, and FDocument is loaded before the snapshot is taken from it.
THeadlinePresets::THeadlinePresets(QString fileName)
    : FFileName(std::move(fileName)), FDocument(TIniDocument::LoadFromFile(FFileName)),
      FPresetsAsRead(PresetsText(FDocument)) {}

QString THeadlinePresets::SectionName(int index) {
    return QStringLiteral("Preset%1").arg(index);
}

// Counts from Preset0 up to the first missing number, so with Preset0 and Preset2 only, Count is 1
// and Preset2 is never reached.
int THeadlinePresets::Count() const {
    int count = 0;
    while (FDocument.SectionExists(SectionName(count)))
        ++count;
    return count;
}

// An index with no section reads as an all-default style, since every key is missing.
THeadlineStyle THeadlinePresets::Read(int index) const {
    const THeadlinePresetReader r(FDocument, SectionName(index));
    THeadlineStyle s;
    s.FontName = r.String("FontName", QStringLiteral("Times New Roman"));
    s.FontSize = ClampHeadlineFontSize(r.Integer("FontSize", 10));
    s.FontColor = r.Color("FontColor");
    // Starts empty, so only the three flags read below can be set.
    s.FontStyle = TFontStyles();
    if (r.Bool("FontBold"))
        s.FontStyle.Include(fsBold);
    if (r.Bool("FontItalic"))
        s.FontStyle.Include(fsItalic);
    if (r.Bool("FontUnderline"))
        s.FontStyle.Include(fsUnderline);
    s.Alignment = r.Setting("Alignment", 2, taCenter);
    s.GraduateFromColor = r.Color("GraduateFromColor");
    s.GraduateToColor = r.Color("GraduateToColor");
    s.GraduateStyle = r.Setting("GraduateStyle", 0, gsVertical);
    s.TextureFile = r.String("TextureFile", QString());
    s.Texture = r.Bool("Texture");
    // Depths are kept within 0..255, e.g. 300 becomes 255 and -4 becomes 0.
    s.HighlightDepth = TEsDepth(std::clamp(r.Integer("HighlightDepth", 1), 0, 255));
    s.ShadowDepth = TEsDepth(std::clamp(r.Integer("ShadowDepth", 1), 0, 255));
    s.HighlightStyle = r.Setting("HighlightStyle", 0, ssGraduated);
    s.ShadowStyle = r.Setting("ShadowStyle", 0, ssGraduated);
    s.HighlightColor = r.Color("HighlightColor");
    s.ShadowColor = r.Color("ShadowColor");
    s.HighlightDirection = r.Setting("HighlightDirection", 0, sdUpLeft);
    s.ShadowDirection = r.Setting("ShadowDirection", 0, sdUpLeft);
    s.BackColor = r.Color("BackColor");
    s.BackFromColor = r.Color("BackFromColor");
    s.BackToColor = r.Color("BackToColor");
    s.BackDirection = r.Setting("BackDirection", 0, dVertical);
    s.BackTextureFile = r.String("BackTextureFile", QString());
    s.BackStyle = r.Setting("BackStyle", 0, basTexture);
    s.BorderSize = r.Integer("BorderSize", 0);
    s.BorderColor = r.Color("BorderColor");
    return s;
}

// Overwrites each key of the section. An index equal to Count() creates the next section. Booleans
// are written as 0 or 1 and enumerations as their numbers, the forms the reader's Bool and Setting
// parse back.
void THeadlinePresets::Write(int index, const THeadlineStyle& s) {
    const QString section = SectionName(index);
    const auto put = [&](const char* key, const QString& value) {
        FDocument.SetValue(section, QString::fromLatin1(key), value);
    };
    const auto number = [&](const char* key, int64_t value) { put(key, QString::number(value)); };
    put("FontName", s.FontName);
    number("FontSize", s.FontSize);
    put("FontColor", ColorToString(s.FontColor));
    number("FontBold", s.FontStyle.Contains(fsBold));
    number("FontItalic", s.FontStyle.Contains(fsItalic));
    number("FontUnderline", s.FontStyle.Contains(fsUnderline));
    number("Alignment", s.Alignment);
    put("GraduateFromColor", ColorToString(s.GraduateFromColor));
    put("GraduateToColor", ColorToString(s.GraduateToColor));
    number("GraduateStyle", s.GraduateStyle);
    put("TextureFile", s.TextureFile);
    number("Texture", s.Texture);
    number("HighlightDepth", s.HighlightDepth);
    number("ShadowDepth", s.ShadowDepth);
    number("HighlightStyle", s.HighlightStyle);
    number("ShadowStyle", s.ShadowStyle);
    put("HighlightColor", ColorToString(s.HighlightColor));
    put("ShadowColor", ColorToString(s.ShadowColor));
    number("HighlightDirection", s.HighlightDirection);
    number("ShadowDirection", s.ShadowDirection);
    put("BackColor", ColorToString(s.BackColor));
    put("BackFromColor", ColorToString(s.BackFromColor));
    put("BackToColor", ColorToString(s.BackToColor));
    number("BackDirection", s.BackDirection);
    put("BackTextureFile", s.BackTextureFile);
    number("BackStyle", s.BackStyle);
    number("BorderSize", s.BorderSize);
    put("BorderColor", ColorToString(s.BorderColor));
    // Set even when every value written equals the old one.
    FModified = true;
}

void THeadlinePresets::Delete(int index) {
    // A missing section leaves the document and FModified untouched.
    if (!FDocument.EraseSection(SectionName(index)))
        return;
    // Closes the gap so the sections stay numbered without holes: deleting 1 of Preset0..Preset3
    // renames 2 to 1 and 3 to 2, then stops at the missing Preset4.
    for (int k = index + 1; FDocument.SectionExists(SectionName(k)); ++k)
        FDocument.RenameSection(SectionName(k), SectionName(k - 1));
    FModified = true;
}

// Swaps through a spare name of another form, since renaming b straight to a would collide with a;
// nothing happens unless both exist and differ.
void THeadlinePresets::Exchange(int a, int b) {
    const QString spare = QStringLiteral("Preset exchanged");
    if (a == b || !FDocument.SectionExists(SectionName(a)) || !FDocument.SectionExists(SectionName(b)))
        return;
    FDocument.RenameSection(SectionName(a), spare);
    FDocument.RenameSection(SectionName(b), SectionName(a));
    FDocument.RenameSection(spare, SectionName(b));
    FModified = true;
}

// Only sections up to the first gap count, so changes another copy makes to other sections do not
// block Save.
QByteArray THeadlinePresets::PresetsText(const TIniDocument& document) {
    QByteArray text;
    for (int i = 0; document.SectionExists(SectionName(i)); ++i)
        text +=
            (SectionName(i) + u'\n' + document.SectionValues(SectionName(i)).join(u'\n') + u'\n').toUtf8();
    return text;
}

bool THeadlinePresets::Save() {
    // Without a settings file the presets live only as long as the dialog.
    if (!FModified || FFileName.isEmpty())
        return false;
    // Reloads the file as it is now, so sections written meanwhile by another copy survive the
    // save.
    TIniDocument current = TIniDocument::LoadFromFile(FFileName);
    FChangedElsewhere = PresetsText(current) != FPresetsAsRead;
    // When the presets on disk differ from the snapshot, they are kept, nothing is written and
    // FModified stays true.
    if (FChangedElsewhere)
        return false;
    // Only the preset sections are cleared before the in-memory ones are copied in key by key.
    for (int i = 0; current.SectionExists(SectionName(i)); ++i)
        current.EraseSection(SectionName(i));
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        const QString section = SectionName(i);
        for (const QString& key : FDocument.KeyNames(section))
            current.SetValue(section, key, FDocument.Value(section, key).value_or(QString()));
    }
    current.SaveToFile(FFileName);
    // The new snapshot is taken from what was written, so the next Save compares against this save
    // rather than the first load.
    FPresetsAsRead = PresetsText(current);
    // The in-memory document takes on the other sections just read as well.
    FDocument = current;
    FModified = false;
    return true;
}
