/*
 * Turns a parsed vCard into a row of MAPI property values, one value per address column.
 * VCardPropValue chooses the vCard property for each tag through helpers that prefer typed
 * properties by their preference, then converts it to text, a structured component, a phone number
 * or a date. An absent or empty value becomes Missing. VCardDate parses dates in basic or extended
 * form, with an optional time and zone, and rejects text values and years marked as omitted.
 */
#include "foundation/database/VCardRow.h"

#include <functional>

#include <QRegularExpression>

namespace {

using TAccept = std::function<bool(const TVCardProperty&)>;

// The preferred property named name that accept takes, else the first of them.
const TVCardProperty* Preferred(const TVCard& card, const char* name, const TAccept& accept) {
    // A lower Preference() wins, and the strict comparison keeps the earlier of two equal ones.
    // The result is null when no property is accepted. For example, given two accepted TELs with
    // preferences 2 and 1, the second is returned.
    const TVCardProperty* best = nullptr;
    for (const TVCardProperty* property : card.FindAll(QLatin1String(name)))
        if (accept(*property) && (!best || property->Preference() < best->Preference()))
            best = property;
    return best;
}

const TVCardProperty* PreferredOr(const TVCard& card, const char* name, const TAccept& accept,
                                  const TAccept& fallback) {
    const TVCardProperty* property = Preferred(card, name, accept);
    // The fallback is consulted only when no property passes accept.
    return property ? property : Preferred(card, name, fallback);
}

bool Has(const TVCardProperty& property, const char* type) {
    return property.HasType(QLatin1String(type));
}

bool Untyped(const TVCardProperty& property) {
    // A property counts as untyped when it has no types beyond pref, voice and internet.
    // TYPE=voice counts as untyped, while TYPE=cell does not.
    return !property.HasTypeOtherThan(
        {QStringLiteral("pref"), QStringLiteral("voice"), QStringLiteral("internet")});
}

bool IsVoice(const TVCardProperty& phone) {
    // A phone tagged both home and cell is therefore not a home phone, only a cell phone.
    return !Has(phone, "fax") && !Has(phone, "cell") && !Has(phone, "pager");
}

bool AnyProperty(const TVCardProperty&) {
    return true;
}

const TVCardProperty* HomeAddress(const TVCard& card) {
    // Home values fall back to an untyped property but work values never do, so an untyped ADR,
    // TEL or URL fills only the home columns.
    return PreferredOr(
        card, "ADR", [](auto& p) { return Has(p, "home"); }, Untyped);
}

const TVCardProperty* WorkAddress(const TVCard& card) {
    return Preferred(card, "ADR", [](auto& p) { return Has(p, "work"); });
}

const TVCardProperty* HomePhone(const TVCard& card) {
    return PreferredOr(
        card, "TEL", [](auto& p) { return Has(p, "home") && IsVoice(p); }, Untyped);
}

const TVCardProperty* WorkPhone(const TVCard& card) {
    return Preferred(card, "TEL", [](auto& p) { return Has(p, "work") && IsVoice(p); });
}

const TVCardProperty* HomeFax(const TVCard& card) {
    // A fax with no work type, including an untyped fax, counts as a home fax.
    return Preferred(card, "TEL", [](auto& p) { return Has(p, "fax") && !Has(p, "work"); });
}

const TVCardProperty* WorkFax(const TVCard& card) {
    return Preferred(card, "TEL", [](auto& p) { return Has(p, "fax") && Has(p, "work"); });
}

const TVCardProperty* CellPhone(const TVCard& card) {
    return Preferred(card, "TEL", [](auto& p) { return Has(p, "cell"); });
}

const TVCardProperty* HomePage(const TVCard& card) {
    return PreferredOr(
        card, "URL", [](auto& p) { return Has(p, "home"); }, Untyped);
}

const TVCardProperty* WorkPage(const TVCard& card) {
    return Preferred(card, "URL", [](auto& p) { return Has(p, "work"); });
}

// The property that programs label so ("item1.X-ABDATE" with
// "item1.X-ABLabel:_$!<Anniversary>!$_").
const TVCardProperty* Labelled(const TVCard& card, const char* name, const char* label) {
    // The first property whose group carries the label matches, compared case-insensitively and
    // without regard to preference.
    for (const TVCardProperty* property : card.FindAll(QLatin1String(name)))
        if (card.GroupLabel(property->Group).compare(QLatin1String(label), Qt::CaseInsensitive) == 0)
            return property;
    return nullptr;
}

const TVCardProperty* FirstOf(const TVCard& card, std::initializer_list<const char*> names) {
    // The first name in list order that has any property wins.
    for (const char* name : names)
        if (const TVCardProperty* property = card.Find(QLatin1String(name)))
            return property;
    return nullptr;
}

const TVCardProperty* Spouse(const TVCard& card) {
    // The order is a RELATED property typed spouse, then a labelled related name, then the
    // single-purpose X- properties.
    if (const TVCardProperty* related = Preferred(card, "RELATED", [](auto& p) { return Has(p, "spouse"); }))
        return related;
    if (const TVCardProperty* labelled = Labelled(card, "X-ABRELATEDNAMES", "_$!<Spouse>!$_"))
        return labelled;
    return FirstOf(card, {"X-SPOUSE", "X-EVOLUTION-SPOUSE", "X-KADDRESSBOOK-X-SPOUSENAME", "X-MS-SPOUSE"});
}

const TVCardProperty* Anniversary(const TVCard& card) {
    if (const TVCardProperty* anniversary = card.Find(QStringLiteral("ANNIVERSARY")))
        return anniversary;
    if (const TVCardProperty* labelled = Labelled(card, "X-ABDATE", "_$!<Anniversary>!$_"))
        return labelled;
    return FirstOf(card, {"X-ANNIVERSARY", "X-EVOLUTION-ANNIVERSARY", "X-KADDRESSBOOK-X-ANNIVERSARY",
                          "X-MS-ANNIVERSARY"});
}

TPropValue TextValue(uint32_t tag, const QString& text) {
    // An empty text is treated the same as an absent property.
    return text.isEmpty() ? TPropValue::Missing(tag) : TPropValue::String(tag, text);
}

TPropValue TextOf(uint32_t tag, const TVCardProperty* property) {
    return TextValue(tag, property ? property->Text() : QString());
}

// A component of a structured value; list values joined by separator.
TPropValue ComponentOf(uint32_t tag, const TVCardProperty* property, int index, const char* separator = " ") {
    return TextValue(tag, property ? property->Component(index, QLatin1String(separator)) : QString());
}

// The street column holds the box and the extended address as well, so that
// envelopes and labels get the whole address.
TPropValue AddressLineOf(uint32_t tag, const TVCardProperty* address) {
    return TextValue(tag, address ? address->AddressLine() : QString());
}

// Telephone numbers of 4.0 cards may be "tel:" addresses.
TPropValue PhoneOf(uint32_t tag, const TVCardProperty* property) {
    QString number = property ? property->Text().trimmed() : QString();
    // The scheme is removed case-insensitively, so "TEL:12345" becomes "12345".
    if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        number = number.mid(4);
    return TextValue(tag, number);
}

TPropValue DateOf(uint32_t tag, const TVCardProperty* property) {
    std::optional<QDateTime> moment = property ? VCardDate(*property) : std::nullopt;
    return moment ? TPropValue::Time(tag, *moment) : TPropValue::Missing(tag);
}

TPropValue EntryId(const TVCard& card) {
    QString uid = card.Text(QStringLiteral("UID"));
    // The UID's UTF-8 bytes serve as the entry id, and a card without a UID has none.
    return uid.isEmpty() ? TPropValue::Missing(PR_ENTRYID) : TPropValue::Bytes(PR_ENTRYID, uid.toUtf8());
}

// ADR components.
constexpr int AdrLocality = 3, AdrRegion = 4, AdrPostalCode = 5, AdrCountry = 6;
// N components.
constexpr int NFamily = 0, NGiven = 1;

std::optional<QTime> ParseTime(QString text) {
    // Removing colons lets "10:30:15" and "103015" parse alike. Minutes and seconds are optional
    // and read as 0, and at most three fraction digits count. ".5" is padded to "500", so
    // "10:30:15.5" gives 10:30:15.500, while an hour of 25 makes the time invalid and returns
    // nullopt.
    text.remove(u':');
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{2})(\\d{2})?(\\d{2})?(?:[.,](\\d{1,3})\\d*)?$"));
    QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString fraction = match.captured(4).leftJustified(3, u'0');
    QTime time(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
               fraction.toInt());
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

// "Z", "+02", "+0200", "-02:00": seconds east of UTC.
std::optional<int> ParseZone(const QString& zone) {
    if (zone == QLatin1String("Z") || zone == QLatin1String("z"))
        return 0;
    static const QRegularExpression pattern(QStringLiteral("^([+-])(\\d{2}):?(\\d{2})?$"));
    QRegularExpressionMatch match = pattern.match(zone);
    if (!match.hasMatch())
        return std::nullopt;
    // "+0530" gives 5 * 3600 + 30 * 60 = 19800, and "+02" gives 7200. Offsets above 14 hours are
    // refused.
    int seconds = match.captured(2).toInt() * 3600 + match.captured(3).toInt() * 60;
    if (seconds > 14 * 3600)
        return std::nullopt;
    return match.captured(1) == QLatin1String("-") ? -seconds : seconds;
}

std::optional<QDateTime> ParseDateTime(const QString& value, int omittedYear) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-?(\\d{2})-?(\\d{2})(?:T([0-9:.,]+)(Z|z|[+-][0-9:]+)?)?$"));
    // Accepts "2001-04-12" or "20010412", optionally followed by T, a time and a zone.
    QRegularExpressionMatch match = pattern.match(value.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // A date whose year equals the X-APPLE-OMIT-YEAR value is dropped, because only its day and
    // month are known.
    if (!date.isValid() || date.year() == omittedYear)
        return std::nullopt;
    if (match.captured(4).isEmpty())
        return QDateTime(date, QTime(12, 0));
    std::optional<QTime> time = ParseTime(match.captured(4));
    if (!time)
        return std::nullopt;
    // A time without a zone stays local, while one with a zone gets a fixed offset from UTC.
    if (match.captured(5).isEmpty())
        return QDateTime(date, *time);
    std::optional<int> offset = ParseZone(match.captured(5));
    if (!offset)
        return std::nullopt;
    return QDateTime(date, *time, Qt::OffsetFromUTC, *offset);
}

} // namespace

std::optional<QDateTime> VCardDate(const TVCardProperty& property) {
    // Dates stated as VALUE=text are free text and are not parsed.
    if (property.ParameterValues(QStringLiteral("VALUE"))
            .contains(QStringLiteral("text"), Qt::CaseInsensitive))
        return std::nullopt;
    QStringList omitted = property.ParameterValues(QStringLiteral("X-APPLE-OMIT-YEAR"));
    bool ok = false;
    // A parameter that is not a number leaves ok false, so no year is treated as omitted.
    int omittedYear = omitted.isEmpty() ? 0 : omitted.first().toInt(&ok);
    return ParseDateTime(property.Text(), ok ? omittedYear : 0);
}

int32_t VCardObjectType(const TVCard& card) {
    const TVCardProperty* kind = FirstOf(card, {"KIND", "X-ADDRESSBOOKSERVER-KIND"});
    QString value = kind ? kind->Text().trimmed() : QString();
    // A card with no KIND, or KIND individual, is a mail user, and a group is a distribution list.
    // Any other kind gives 0.
    if (value.isEmpty() || value.compare(QLatin1String("individual"), Qt::CaseInsensitive) == 0)
        return MAPI_MAILUSER;
    if (value.compare(QLatin1String("group"), Qt::CaseInsensitive) == 0)
        return MAPI_DISTLIST;
    return 0;
}

TPropValue VCardPropValue(const TVCard& card, uint32_t tag) {
    // N is looked up once, whatever the tag.
    const TVCardProperty* name = card.Find(QStringLiteral("N"));
    switch (tag) {
    case PR_ENTRYID:
        return EntryId(card);
    case PR_OBJECT_TYPE:
        return TPropValue::Integer(tag, VCardObjectType(card));
    case PR_DISPLAY_NAME:
        return TextOf(tag, card.Find(QStringLiteral("FN")));
    case PR_GIVEN_NAME:
        return ComponentOf(tag, name, NGiven);
    case PR_SURNAME:
        return ComponentOf(tag, name, NFamily);
    case PR_HOME_ADDRESS_STREET:
        return AddressLineOf(tag, HomeAddress(card));
    case PR_HOME_ADDRESS_CITY:
        return ComponentOf(tag, HomeAddress(card), AdrLocality);
    case PR_HOME_ADDRESS_STATE_OR_PROVINCE:
        return ComponentOf(tag, HomeAddress(card), AdrRegion);
    case PR_HOME_ADDRESS_POSTAL_CODE:
        return ComponentOf(tag, HomeAddress(card), AdrPostalCode);
    case PR_HOME_ADDRESS_COUNTRY:
        return ComponentOf(tag, HomeAddress(card), AdrCountry);
    case PR_HOME_TELEPHONE_NUMBER:
        return PhoneOf(tag, HomePhone(card));
    case PR_HOME_FAX_NUMBER:
        return PhoneOf(tag, HomeFax(card));
    case PR_MOBILE_TELEPHONE_NUMBER:
        return PhoneOf(tag, CellPhone(card));
    case PR_EMAIL_ADDRESS:
        return TextOf(tag, Preferred(card, "EMAIL", AnyProperty));
    case PR_PERSONAL_HOME_PAGE:
        return TextOf(tag, HomePage(card));
    case PR_COMPANY_NAME:
        // Only the first ORG component is used.
        return ComponentOf(tag, card.Find(QStringLiteral("ORG")), 0);
    case PR_TITLE:
        return TextOf(tag, card.Find(QStringLiteral("TITLE")));
    case PR_BUSINESS_ADDRESS_STREET:
        return AddressLineOf(tag, WorkAddress(card));
    case PR_BUSINESS_ADDRESS_CITY:
        return ComponentOf(tag, WorkAddress(card), AdrLocality);
    case PR_BUSINESS_ADDRESS_STATE_OR_PROVINCE:
        return ComponentOf(tag, WorkAddress(card), AdrRegion);
    case PR_BUSINESS_ADDRESS_POSTAL_CODE:
        return ComponentOf(tag, WorkAddress(card), AdrPostalCode);
    case PR_BUSINESS_ADDRESS_COUNTRY:
        return ComponentOf(tag, WorkAddress(card), AdrCountry);
    case PR_BUSINESS_TELEPHONE_NUMBER:
        return PhoneOf(tag, WorkPhone(card));
    case PR_BUSINESS_FAX_NUMBER:
        return PhoneOf(tag, WorkFax(card));
    case PR_BUSINESS_HOME_PAGE:
        return TextOf(tag, WorkPage(card));
    case PR_SPOUSE_NAME:
        return TextOf(tag, Spouse(card));
    case PR_BIRTHDAY:
        return DateOf(tag, card.Find(QStringLiteral("BDAY")));
    case PR_WEDDING_ANNIVERSARY:
        return DateOf(tag, Anniversary(card));
    default:
        // Tags not handled here yield Missing.
        return TPropValue::Missing(tag);
    }
}

std::array<TPropValue, AddressColumnCount> VCardRow(const TVCard& card) {
    std::array<TPropValue, AddressColumnCount> row;
    // Columns follow the order of AddressColumns, and each column repeats its own property search
    // on the card.
    for (int i = 0; i < AddressColumnCount; ++i)
        row[i] = VCardPropValue(card, AddressColumns[i].Tag);
    return row;
}
