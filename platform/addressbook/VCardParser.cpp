/*
 * Turns the bytes of a .vcf file into TVCard objects in stages. DecodeText chooses the decoding,
 * SplitLines cuts the text into physical lines, and UnfoldLines rejoins continuations and
 * quoted-printable soft breaks. ParseProperty then splits each logical line into group, name,
 * parameters and value, searching outside double quotes so that colons, semicolons and commas
 * inside quoted parameter values do not split them. ParseVCards keeps one optional current card,
 * opened by BEGIN:VCARD and closed by END:VCARD; properties outside a card are dropped.
 */
#include "platform/addressbook/VCardParser.h"

#include "platform/ansi/AnsiStrings.h"

#include <optional>

#include <QStringDecoder>

namespace {

// UTF-8 when the bytes are valid UTF-8, else Windows-1252 (older cards).
QString DecodeText(QByteArrayView bytes) {
    // hasError reports any invalid sequence in the whole input, so one bad byte sends all of the
    // text through FromAnsi.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return FromAnsi(bytes.data(), bytes.size());
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR, LF and CRLF each end one line; CRLF is counted once. "A\r\nB\n" gives "A" and "B".
        // "A\r\rB" gives "A", an empty line and "B".
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A text ending in a line break adds no empty last line, since start then equals the size.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// The position of the first ch outside double quotes, -1 when there is none.
qsizetype IndexOutsideQuotes(QStringView text, QChar ch, qsizetype from = 0) {
    bool quoted = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        // A quote only toggles the state; there is no escape for it. After an unmatched quote the
        // rest of the text counts as quoted and the search returns -1.
        if (text[i] == u'"')
            quoted = !quoted;
        else if (text[i] == ch && !quoted)
            return i;
    }
    return -1;
}

QList<QStringView> SplitOutsideQuotes(QStringView text, QChar separator) {
    QList<QStringView> parts;
    qsizetype start = 0;
    // The first search starts at 0 and each later one at the character after the separator just
    // found. The text after the last separator, possibly empty, is the final part.
    for (qsizetype at = IndexOutsideQuotes(text, separator); at >= 0;
         at = IndexOutsideQuotes(text, separator, start)) {
        parts.append(text.mid(start, at - start));
        start = at + 1;
    }
    parts.append(text.mid(start));
    return parts;
}

bool IsQuotedPrintable(QStringView head) {
    return head.contains(u"QUOTED-PRINTABLE", Qt::CaseInsensitive);
}

// Physical lines joined into logical ones: a line that begins with a blank or a
// tab continues the one before it, and so does every line after a
// quoted-printable value that ends with "=" (a soft line break).
QStringList UnfoldLines(const QStringList& lines) {
    QStringList logical;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        while (true) {
            // Exactly one leading blank or tab is removed: "ab" followed by " cd" gives "abcd". An
            // empty line ends the folding.
            if (i + 1 < lines.size() && !lines[i + 1].isEmpty() &&
                (lines[i + 1][0] == u' ' || lines[i + 1][0] == u'\t')) {
                line += QStringView(lines[++i]).mid(1);
                continue;
            }
            qsizetype colon = IndexOutsideQuotes(line, u':');
            // This runs on the line as already joined, so a folded quoted-printable line that ends
            // in "=" continues too. The "=" is removed and the next line is appended whole. A "="
            // on the file's last line stays.
            if (colon >= 0 && IsQuotedPrintable(QStringView(line).left(colon)) && line.endsWith(u'=') &&
                i + 1 < lines.size()) {
                line.chop(1);
                line += lines[++i];
                continue;
            }
            break;
        }
        logical.append(line);
    }
    return logical;
}

// Parameter values in the notation of RFC 6868: ^n a line break, ^' a double
// quote, ^^ a caret.
QString DecodeCarets(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'^' && i + 1 < text.size()) {
            QChar next = text[i + 1];
            // Only ^n, ^N, ^' and ^^ are decoded. Any other caret, or a caret at the very end,
            // stays as written: "a^b" remains "a^b".
            if (next == u'n' || next == u'N' || next == u'\'' || next == u'^') {
                result.append(next == u'\'' ? QChar(u'"') : next == u'^' ? QChar(u'^') : QChar(u'\n'));
                ++i;
                continue;
            }
        }
        result.append(text[i]);
    }
    return result;
}

QStringList ParameterValueList(QStringView text) {
    QStringList values;
    for (QStringView value : SplitOutsideQuotes(text, u',')) {
        value = value.trimmed();
        // A lone opening quote is dropped as well: "\"work" gives "work".
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        else if (value.startsWith(u'"'))
            value = value.mid(1);
        values.append(DecodeCarets(value));
    }
    return values;
}

bool IsEncodingName(const QString& name) {
    static const QStringList encodings{QStringLiteral("QUOTED-PRINTABLE"), QStringLiteral("BASE64"),
                                       QStringLiteral("8BIT"), QStringLiteral("7BIT"), QStringLiteral("B")};
    return encodings.contains(name, Qt::CaseInsensitive);
}

TVCardParameter ParseParameter(QStringView text) {
    qsizetype equals = IndexOutsideQuotes(text, u'=');
    if (equals < 0) {
        // A bare parameter of a 2.1 card: "HOME", "QUOTED-PRINTABLE".
        QString value = text.trimmed().toString();
        return {IsEncodingName(value) ? QStringLiteral("ENCODING") : QStringLiteral("TYPE"), {value}};
    }
    TVCardParameter parameter{text.left(equals).trimmed().toString().toUpper(),
                              ParameterValueList(text.mid(equals + 1))};
    // TYPE="voice,home" is a list too.
    if (parameter.Name == QLatin1String("TYPE")) {
        QStringList types;
        for (const QString& value : parameter.Values)
            for (const QString& type : value.split(u','))
                types.append(type.trimmed());
        parameter.Values = types;
    }
    return parameter;
}

int HexDigit(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

QString DecodeQuotedPrintable(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape needs two more characters. "=3D" gives "=". A "=" too close to the end, or
        // followed by non-hex characters, is kept as a literal character.
        if (text[i] == u'=' && i + 2 < text.size()) {
            int high = HexDigit(text[i + 1]);
            int low = HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes.append(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        // Literal characters are added as their UTF-8 bytes, so literal text and escaped bytes
        // decode together as one UTF-8 string. If the result is not valid UTF-8, the whole value
        // goes to DecodeText's fallback.
        bytes.append(QString(text[i]).toUtf8());
    }
    return DecodeText(bytes);
}

std::optional<TVCardProperty> ParseProperty(QStringView line) {
    qsizetype colon = IndexOutsideQuotes(line, u':');
    // A line with no colon outside quotes, or one that begins with a colon, has no name and is not
    // a property.
    if (colon <= 0)
        return std::nullopt;
    QList<QStringView> head = SplitOutsideQuotes(line.left(colon), u';');
    QStringView groupAndName = head.takeFirst().trimmed();
    TVCardProperty property;
    // The group is everything before the last dot: "a.b.TEL" gives group "a.b" and name "TEL".
    // With no dot, dot is -1, so the group is empty and the name is the whole text.
    qsizetype dot = groupAndName.lastIndexOf(u'.');
    property.Group = groupAndName.left(dot < 0 ? 0 : dot).toString();
    property.Name = groupAndName.mid(dot + 1).toString().toUpper();
    if (property.Name.isEmpty())
        return std::nullopt;
    for (QStringView parameter : head)
        if (!parameter.trimmed().isEmpty())
            property.Parameters.push_back(ParseParameter(parameter));
    QStringView value = line.mid(colon + 1);
    // Quoted-printable is undone here, before vCard escapes are handled. RawValue therefore still
    // holds backslash escapes for Text and Components to resolve.
    property.RawValue = property.ParameterValues(QStringLiteral("ENCODING"))
                                .contains(QStringLiteral("QUOTED-PRINTABLE"), Qt::CaseInsensitive)
                            ? DecodeQuotedPrintable(value)
                            : value.toString();
    return property;
}

// Name is compared exactly because ParseProperty has already upper-cased it. The value is trimmed
// and compared case-blind.
bool IsCardMarker(const TVCardProperty& property, const char* name) {
    return property.Name == QLatin1String(name) &&
           property.RawValue.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::vector<TVCard> ParseVCards(const QByteArray& data) {
    QByteArrayView bytes(data);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    std::vector<TVCard> cards;
    std::optional<TVCard> current;
    for (const QString& line : UnfoldLines(SplitLines(DecodeText(bytes)))) {
        std::optional<TVCardProperty> property = ParseProperty(line);
        if (!property)
            continue;
        if (IsCardMarker(*property, "BEGIN")) {
            current.emplace();
        } else if (IsCardMarker(*property, "END")) {
            // An END with no open card is ignored.
            if (current)
                cards.push_back(std::move(*current));
            current.reset();
        } else if (current) {
            current->Properties.push_back(std::move(*property));
        }
    }
    return cards;
}
