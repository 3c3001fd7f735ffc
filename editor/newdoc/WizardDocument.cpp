#include "editor/newdoc/WizardDocument.h"

#include "carddoc/Card.h"
#include "carddoc/CardErrors.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/Hundredths.h"
#include "carddoc/objects/Headline.h"
#include "carddoc/objects/Picture.h"
#include "carddoc/objects/RichTextObject.h"
#include "editor/newdoc/CardCategories.h"
#include "editor/newdoc/NewDocumentWizard.h"
#include "foundation/database/Address.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/Graphic.h"

#include <algorithm>

#include <QImage>
#include <QStringList>

namespace brevanto {

namespace {

const QString WizardArial = QStringLiteral("Arial");
const QString WizardTimes = QStringLiteral("Times New Roman");
const QString WizardCrLf = QStringLiteral("\r\n");
// The smallest font a text is shrunk to so that it fits its panel.
constexpr int32_t SmallestFittedSize = 1;

// Places the new objects of a wizard document: each goes onto a panel of the
// first page at a point in hundredths of an inch, and the placement keeps the
// height it took (LastHeight), which the résumé stacks its sections by.
class TWizardDocument {
public:
    TWizardDocument(TCard& card, const TWizardAnswers& answers) : FCard(card), FAnswers(answers) {}

    void Fill(TCardCategory fillingType);
    // What the user is to be told: a merge table that could not be connected.
    const QStringList& Messages() const { return FMessages; }

private:
    TCardPanel& Panel(int index) const;
    int32_t PanelHeight(int index) const { return Panel(index).Size().Y; }
    bool FoldedGreeting() const;

    // The wizard's headline: black, no shadow, blank lines deleted, transparent.
    std::unique_ptr<THeadlineObject> Headline(const QString& text, int32_t size, bool centerH = false,
                                              bool centerV = false, TFontStyles style = {},
                                              TAlignment alignment = taCenter,
                                              const QString& font = WizardArial) const;
    // The same with the border of the border page.
    std::unique_ptr<THeadlineObject> FramedHeadline(const QString& text, int32_t size) const;
    TCardObject& PlaceObject(int panel, int32_t x, int32_t y, std::unique_ptr<TCardObject> obj);
    // The bounds an object placed at x, y on the panel is given.
    TRect Placement(int panel, int32_t x, int32_t y) const;
    // Gives a placed object its bounds, then centring, snapping and its text.
    void Settle(TCardObject& obj, const TRect& bounds);
    // A headline is placed only when it has text, and fitted to its panel, above
    // bottom when that is given (another text below it).
    THeadlineObject* PlaceHeadline(int panel, int32_t x, int32_t y, std::unique_ptr<THeadlineObject> obj,
                                   int32_t bottom = 0);
    // A headline wider or taller than the room its panel leaves it has its lines
    // broken at blanks, and where that is not enough its font made smaller, point
    // by point, until it fits.
    void FitToPanel(THeadlineObject& headline, int panel, int32_t x, int32_t y, int32_t bottom);
    // The width and height, in hundredths, a headline placed at x, y may take.
    TPoint Room(const THeadlineObject& headline, int panel, int32_t x, int32_t y, int32_t bottom) const;
    // The area of the first panel from y down to bottom, 50 from its sides.
    TRect PictureArea(int32_t y, int32_t bottom) const;
    void PlacePicture(const TRect& area, bool centerH, bool centerV);

    void FillGreetingCard();
    void FillNewsletter();
    void FillFlyer();
    void FillAward(const QString& mainText, const QString& secondaryText, bool centerH, bool centerV);
    void FillLetterhead();
    void FillResume();
    void PlaceSectionTitle(const QString& title, int32_t y);
    void FillPoster();
    void FillBusinessCard();
    void FillLabel();
    void FillEnvelope();
    void FillBanner();

    TCard& FCard;
    const TWizardAnswers& FAnswers;
    int32_t FLastHeight = 0;
    QStringList FMessages;
};

// Text measured on a screen canvas in a font, in hundredths of an inch.
class TScreenMeasure {
public:
    TScreenMeasure(const QString& font, int32_t size, TFontStyles style)
        : FImage(1, 1, QImage::Format_RGB32) {
        FCanvas.Font().SetName(font);
        FCanvas.Font().SetSize(size);
        FCanvas.Font().SetStyle(style);
    }
    int32_t Height(const QString& text) const { return ToHundredths(FCanvas.TextHeight(text)); }
    int32_t Width(const QString& text) const { return ToHundredths(FCanvas.TextWidth(text)); }
    int32_t LongestLine(const QString& text) const {
        int32_t widest = 0;
        for (const QString& line : text.split(WizardCrLf))
            widest = std::max(widest, FCanvas.TextWidth(line));
        return ToHundredths(widest);
    }

private:
    int32_t ToHundredths(int32_t pixels) const { return pixels * 100 / FCanvas.PixelsPerInchY(); }

    QImage FImage;
    TCanvas FCanvas{FImage};
};

TCardPanel& TWizardDocument::Panel(int index) const {
    TCardPage& page = *FCard.GetPage(0);
    // A layout with fewer panels than a rule names keeps the object on its first.
    return *page.GetPanel(index < page.Count() ? index : 0);
}

bool TWizardDocument::FoldedGreeting() const {
    const TCardLayout layout = FCard.Layout();
    return IsFoldedLayout(layout) || layout == TCardLayout::NcrQuarterFoldVertical ||
           layout == TCardLayout::NcrQuarterFoldHorizontal;
}

std::unique_ptr<THeadlineObject> TWizardDocument::Headline(const QString& text, int32_t size, bool centerH,
                                                           bool centerV, TFontStyles style,
                                                           TAlignment alignment, const QString& font) const {
    return THeadlineObject::CreateSimple(centerH, centerV, 0, true, 0, font, size, clBlack, style, text,
                                         alignment, 0, true);
}

std::unique_ptr<THeadlineObject> TWizardDocument::FramedHeadline(const QString& text, int32_t size) const {
    const uint16_t border = uint16_t((FAnswers.BorderColor & 0xFF) | ((FAnswers.BorderSize & 0xFF) << 8));
    return THeadlineObject::CreateSimple(true, true, 0, true, border, WizardArial, size, clBlack,
                                         TFontStyles(), text, taCenter, 0, true);
}

TCardObject& TWizardDocument::PlaceObject(int panelIndex, int32_t x, int32_t y,
                                          std::unique_ptr<TCardObject> obj) {
    TCardObject& placed = *obj;
    Panel(panelIndex).AddObject(std::move(obj));
    Settle(placed, Placement(panelIndex, x, y));
    return placed;
}

TRect TWizardDocument::Placement(int panelIndex, int32_t x, int32_t y) const {
    const TCardPanel& panel = Panel(panelIndex);
    return TRect{x, y, panel.Size().X - x, panel.Size().Y - panel.Margins().Bottom};
}

void TWizardDocument::Settle(TCardObject& obj, const TRect& bounds) {
    obj.SetBounds(bounds);
    obj.Realign();
    obj.RefreshText();
    FLastHeight = obj.Bounds().Height();
}

THeadlineObject* TWizardDocument::PlaceHeadline(int panel, int32_t x, int32_t y,
                                                std::unique_ptr<THeadlineObject> obj, int32_t bottom) {
    if (obj->Text().isEmpty())
        return nullptr;
    auto* placed = static_cast<THeadlineObject*>(&PlaceObject(panel, x, y, std::move(obj)));
    // A banner's sheet is made as wide as its text instead.
    if (FCard.Layout() != TCardLayout::Banner)
        FitToPanel(*placed, panel, x, y, bottom);
    return placed;
}

// The text keeps the gap it has on the left on the right too (the unprintable
// margin when that is wider) and ends above the bottom margin, or above bottom;
// a centred text may take the panel's whole printable width or height.
TPoint TWizardDocument::Room(const THeadlineObject& headline, int panelIndex, int32_t x, int32_t y,
                             int32_t bottom) const {
    const TCardPanel& panel = Panel(panelIndex);
    const TRect margins = panel.Margins();
    const TPoint size = panel.Size();
    const int32_t end = bottom > 0 ? bottom : size.Y - margins.Bottom;
    return TPoint{headline.CenterH ? size.X - margins.Left - margins.Right : size.X - x - std::max(x, margins.Right),
                  headline.CenterV ? size.Y - margins.Top - margins.Bottom : end - y};
}

void TWizardDocument::FitToPanel(THeadlineObject& headline, int panel, int32_t x, int32_t y, int32_t bottom) {
    const TPoint room = Room(headline, panel, x, y, bottom);
    const auto fits = [&] {
        return headline.Bounds().Width() <= room.X && headline.Bounds().Height() <= room.Y;
    };
    if (fits())
        return;
    THeadlineText& label = headline.GetHeadlineText();
    // The border and the effects take their room beside the lines.
    const int32_t effects = label.width() - label.TextWidth();
    const QString text = headline.Text();
    TFont font = label.Font();
    for (int32_t points = font.Size(); points >= SmallestFittedSize; --points) {
        font.SetSize(points);
        label.SetFont(font);
        headline.SetText(text);
        headline.ParseReplacements();
        headline.WrapText(HundredthsToScreenX(room.X) - effects);
        headline.RefreshText();
        Settle(headline, Placement(panel, x, y));
        if (fits())
            return;
    }
}

TRect TWizardDocument::PictureArea(int32_t y, int32_t bottom) const {
    constexpr int32_t x = 50;
    return TRect{x, y, Panel(0).Size().X - x, bottom};
}

// The picture takes its own size, made smaller to fit the area it goes into.
void TWizardDocument::PlacePicture(const TRect& area, bool centerH, bool centerV) {
    if (!FAnswers.Picture || FAnswers.Picture->Empty())
        return;
    auto picture = std::make_unique<TPictureObject>(centerH, centerV);
    TPictureObject& placed = *picture;
    Panel(0).AddObject(std::move(picture));
    placed.PlaceGraphic(TPictureObject::CopyGraphic(*FAnswers.Picture), area);
    Settle(placed, placed.Bounds());
}

void TWizardDocument::Fill(TCardCategory fillingType) {
    switch (fillingType) {
    case ctGreetingCard:
    case ctNcrHalfFold:
    case ctNcrQuarterFold:
        return FillGreetingCard();
    case ctNewsletter:
        return FillNewsletter();
    case ctFlyer:
        return FillFlyer();
    case ctCertificateLandscape:
        return FillAward(FAnswers.MainTextLandscape, FAnswers.SecondaryTextLandscape, false, true);
    case ctCertificatePortrait:
        return FillAward(FAnswers.MainTextPortrait, FAnswers.SecondaryTextPortrait, true, false);
    case ctLetterhead:
        return FillLetterhead();
    case ctResume:
        return FillResume();
    case ctPoster:
        return FillPoster();
    case ctBusinessCard:
        return FillBusinessCard();
    case ctLabel:
        return FillLabel();
    case ctEnvelope:
        return FillEnvelope();
    case ctBanner:
        return FillBanner();
    default:
        // Brochures, forms and the photo sheets start empty.
        return;
    }
}

// The inside texts only on the folded layouts; the "From" text goes inside, or
// under the outside text on a flat card.
void TWizardDocument::FillGreetingCard() {
    const TCardLayout layout = FCard.Layout();
    const bool flat =
        layout == TCardLayout::CertificateLandscape || layout == TCardLayout::CertificatePortrait;
    const bool trifold = layout == TCardLayout::TrifoldVertical || layout == TCardLayout::TrifoldHorizontal;
    const int insideRight = trifold ? 4 : 2;
    const int from = flat ? 0 : insideRight;
    const int32_t fromTop = PanelHeight(from) * 2 / 3;
    // A text on the panel of the "From" text ends above it.
    const auto above = [&](int panel) { return panel == from && !FAnswers.FromText.isEmpty() ? fromTop : 0; };
    PlaceHeadline(0, 50, flat ? PanelHeight(0) / 3 : PanelHeight(0) / 2, Headline(FAnswers.OutsideText, 36),
                  above(0));
    if (FoldedGreeting()) {
        PlaceHeadline(1, 50, 0, Headline(FAnswers.InsideLeftText, 36, false, true));
        PlaceHeadline(insideRight, 50, PanelHeight(insideRight) / 3, Headline(FAnswers.InsideRightText, 36),
                      above(insideRight));
    }
    PlaceHeadline(from, 50, fromTop, Headline(FAnswers.FromText, 18));
}

void TWizardDocument::FillNewsletter() {
    PlaceHeadline(0, 50, 50, Headline(FAnswers.NewsletterHeadline, 36));
    PlaceObject(0, 50, 150, std::make_unique<TRichTextObject>(false, false, false));
}

void TWizardDocument::FillFlyer() {
    PlaceHeadline(0, 50, 150, Headline(FAnswers.FlyerHeadline, 36));
    PlacePicture(PictureArea(250, 700), true, false);
    PlaceHeadline(0, 50, 800, Headline(FAnswers.FlyerText, 18));
}

void TWizardDocument::FillAward(const QString& mainText, const QString& secondaryText, bool centerH,
                                bool centerV) {
    PlaceHeadline(0, 50, PanelHeight(0) / 3, Headline(mainText, 36));
    PlaceHeadline(0, 50, PanelHeight(0) * 2 / 3, Headline(secondaryText, 18));
    PlacePicture(PictureArea(50, PanelHeight(0) - 50), centerH, centerV);
}

void TWizardDocument::FillLetterhead() {
    PlaceHeadline(0, 50, 50, Headline(FAnswers.LetterCompany, 36));
    if (FAnswers.LetterAddress1.isEmpty())
        return;
    const QString address =
        FAnswers.LetterAddress1 + WizardCrLf + FAnswers.LetterAddress2 + WizardCrLf + FAnswers.LetterPhone;
    PlaceHeadline(0, 50, FAnswers.LetterAddressPosition == 0 ? 125 : 950, Headline(address, 18));
}

// The name, then the address and each section that has text, spaced evenly
// over the page.
void TWizardDocument::FillResume() {
    const auto& texts = FAnswers.ResumeTexts;
    const auto filled =
        std::count_if(texts.begin(), texts.end(), [](const QString& t) { return !t.isEmpty(); });
    const int32_t spacing = filled == 0 ? 0 : int32_t(800 / filled);
    const TFontStyles bold{fsBold};
    constexpr int32_t x = 150;
    PlaceObject(0, x, 150, Headline(FAnswers.ResumeName, 20, false, false, bold, taLeftJustify));
    int32_t y = 150 + TScreenMeasure(WizardArial, 20, bold).Height(FAnswers.ResumeName);
    auto text = [this](const QString& t) {
        return Headline(t, 12, false, false, {}, taLeftJustify, WizardTimes);
    };
    if (!texts[0].isEmpty()) {
        PlaceHeadline(0, x, y, text(texts[0]));
        y += spacing;
    }
    for (size_t section = 1; section < texts.size(); ++section) {
        if (texts[section].isEmpty())
            continue;
        QString title = section == 1
                            ? QString::fromLatin1(FAnswers.ResumeObjective == 0 ? "Objective" : "Summary") +
                                  QStringLiteral(":")
                            : FAnswers.ResumeSectionTitles[section - 2];
        FLastHeight = 0;
        PlaceSectionTitle(title, y);
        PlaceHeadline(0, x, y + FLastHeight, text(texts[section]));
        y += spacing;
    }
}

void TWizardDocument::PlaceSectionTitle(const QString& title, int32_t y) {
    const TFontStyles style{fsBold, fsUnderline};
    const int formatting = FAnswers.ResumeTitleFormatting;
    THeadlineObject* placed = PlaceHeadline(0, formatting == 2 ? 0 : 100, y,
                                            Headline(title, 16, false, false, style, taLeftJustify));
    if (!placed || formatting == 0)
        return;
    TRect bounds = placed->Bounds();
    if (formatting == 1) {
        bounds.Right = bounds.Left + 200;
    } else {
        bounds.Right = bounds.Left + TScreenMeasure(WizardArial, 16, style).Width(title) + 2;
        placed->CenterH = true;
    }
    Settle(*placed, bounds);
}

void TWizardDocument::FillPoster() {
    PlaceHeadline(0, 50, 300, Headline(FAnswers.PosterHeadline, 72));
    PlacePicture(PictureArea(500, 1500), true, false);
    PlaceHeadline(0, 50, 1600, Headline(FAnswers.PosterText, 36));
}

void TWizardDocument::FillBusinessCard() {
    const QStringList lines{FAnswers.CardName,     FAnswers.CardTitle,    FAnswers.CardCompanyName,
                            FAnswers.CardAddress1, FAnswers.CardAddress2, FAnswers.CardPhone};
    if (std::all_of(lines.begin(), lines.end(), [](const QString& line) { return line.isEmpty(); }))
        return;
    PlaceHeadline(0, 50, 0, FramedHeadline(lines.join(WizardCrLf), 10));
}

void TWizardDocument::FillLabel() {
    const QString table =
        FAnswers.UseAddressBook ? QString::fromLatin1(AddressTableName) : FAnswers.LabelTableFile;
    if (!table.isEmpty()) {
        try {
            FCard.SetDatabase(table);
        } catch (const ECardError& e) {
            FMessages.append(e.Message());
        }
    }
    const QString& text = FAnswers.AllLabelsSame ? FAnswers.LabelText : FAnswers.MergeLabelText;
    PlaceHeadline(0, 50, 0, FramedHeadline(text, 10));
}

// The mailing address is as wide as its longest line and kept centred.
void TWizardDocument::FillEnvelope() {
    PlaceHeadline(0, 50, 25, Headline(FAnswers.ReturnAddress, 10, false, false, {}, taLeftJustify));
    if (FAnswers.MailingAddress.isEmpty())
        return;
    auto mailing = Headline(FAnswers.MailingAddress, 10, true, false, {}, taLeftJustify);
    THeadlineObject& placed = *mailing;
    TCardPanel& panel = Panel(0);
    panel.AddObject(std::move(mailing));
    const int32_t width =
        std::max<int32_t>(TScreenMeasure(WizardArial, 10, {}).LongestLine(FAnswers.MailingAddress), 10);
    Settle(placed, TRect{0, 200, width, panel.Size().Y - panel.Margins().Bottom});
}

void TWizardDocument::FillBanner() {
    PlaceHeadline(0, 50, 0, FramedHeadline(FAnswers.BannerText, 500));
}

} // namespace

TCardCategory FillingType(TCardCategory type, bool portrait) {
    switch (type) {
    case ctNcrPictureCard:
        return portrait ? ctCertificateLandscape : ctCertificatePortrait;
    case ctNcrMailingLabels:
    case ctNcrReturnLabels:
        return ctLabel;
    default:
        return type;
    }
}

std::unique_ptr<TCard> BuildWizardDocument(TCardCategory type, TCardLayout layout,
                                           const TWizardAnswers& answers, QStringList* messages,
                                           const std::optional<TSheetGeometry>& sheet) {
    auto card = std::make_unique<TCard>(layout, type);
    if (sheet) {
        card->Sheet = *sheet;
        card->LayoutPages();
    }
    TWizardDocument document(*card, answers);
    document.Fill(FillingType(type, card->Portrait));
    // The headlines were made before they stood on the card: their merge fields
    // take the card's table now.
    card->BindDatabaseTexts();
    card->RefreshMergeFields();
    if (messages)
        *messages += document.Messages();
    return card;
}

} // namespace brevanto
