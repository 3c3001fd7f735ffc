/*
 * Keeps an INI file as its list of lines, each parsed into a kind with its trimmed and case-folded
 * name. Edits change only the lines they touch, and Bytes writes everything else back as it was
 * read, line ends included. Lookups go through FindSection, which gives the span from a header to
 * the next header, and through FindKey within that span. Reads see only the first section or key
 * of a repeated name, while erasing and renaming a section act on every repeat. The encoding is
 * UTF-8 or Windows-1252, chosen from the bytes read and switched to UTF-8 once a written name or
 * value needs it.
 */
#include "platform/ini/IniDocument.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/FileStream.h"
#include "platform/rtl/Format.h"

#include <algorithm>

#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Lf = QStringLiteral("\n");

// Blanks around names and values are the control characters and the space, as
// the run-time library's Trim takes them.
QString TrimBlanks(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= u' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= u' ')
        --last;
    return text.mid(first, last - first).toString();
}

QString FoldedName(const QString& name) {
    // Names are compared in this form, so " Section " and "SECTION" find the same header.
    return TrimBlanks(name).toCaseFolded();
}

bool HasLineBreak(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

QString WithoutLineBreaks(QString text) {
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

QString HeaderText(const QString& section) {
    return u'[' + section + u']';
}

// A section name a header line can hold: not empty, on one line.
QString CheckedSectionName(const QString& section) {
    QString name = TrimBlanks(section);
    if (name.isEmpty() || HasLineBreak(name))
        throw EIniFileException(Format("Invalid INI section name \"%s\"", {section}));
    return name;
}

// Bytes that are UTF-8 with letters beyond ASCII; other bytes are Windows-1252.
bool IsUtf8Text(const QByteArray& bytes) {
    // All-ASCII bytes count as Windows-1252, so a plain ASCII file stays in that encoding until a
    // write needs more.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QByteArray ReadWholeFile(const QString& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    QByteArray bytes;
    char chunk[65536];
    while (int64_t count = stream.Read(chunk, sizeof chunk))
        bytes.append(chunk, count);
    return bytes;
}

} // namespace

QString TIniDocument::AsInFile(const QString& text) {
    // Once any text cannot be held in the ANSI form, the whole document switches to UTF-8, and
    // Bytes then encodes every line, old ones too, as UTF-8.
    if (!FUtf8 && !UnencodableCharacters(text).isEmpty())
        FUtf8 = true;
    return text;
}

TIniDocument::TIniDocument(const QByteArray& bytes) : FUtf8(IsUtf8Text(bytes)) {
    qsizetype start = 0;
    while (start < bytes.size()) {
        // Lines split at LF, and a CR just before it belongs to the line end. For "a\r\nb" the
        // lines are "a" with CRLF and "b" with no line end, so the file is written back without a
        // final line break.
        qsizetype end = bytes.indexOf('\n', start);
        QString lineEnd;
        qsizetype textEnd = end < 0 ? bytes.size() : end;
        if (end >= 0) {
            const bool crlf = textEnd > start && bytes[textEnd - 1] == '\r';
            textEnd -= crlf ? 1 : 0;
            lineEnd = crlf ? CrLf : Lf;
        }
        const QByteArrayView text(bytes.constData() + start, textEnd - start);
        FLines.push_back(
            ParseLine(FUtf8 ? QString::fromUtf8(text) : FromAnsi(text.data(), text.size()), lineEnd));
        start = end < 0 ? bytes.size() : end + 1;
    }
    // New lines take the first line's ending, or CRLF when the file is empty or is a single line
    // without an ending.
    FLineEnd = FLines.empty() || FLines.front().LineEnd.isEmpty() ? CrLf : FLines.front().LineEnd;
}

TIniDocument TIniDocument::LoadFromFile(const QString& fileName) {
    // A missing file gives an empty document, so every read finds nothing and returns its default.
    if (!QFileInfo::exists(fileName))
        return TIniDocument();
    try {
        return TIniDocument(ReadWholeFile(fileName));
    } catch (const EStreamError&) {
        // The stream's read errors do not say which file failed.
        throw EFOpenError(Format(SFOpenError, {fileName}));
    }
}

void TIniDocument::SaveToFile(const QString& fileName) const {
    SaveFileAtomically(fileName, Bytes());
}

QByteArray TIniDocument::Bytes() const {
    QByteArray bytes;
    for (const TLine& line : FLines) {
        bytes += FUtf8 ? line.Text.toUtf8() : ToAnsi(line.Text);
        bytes += line.LineEnd.toLatin1();
    }
    return bytes;
}

bool TIniDocument::SectionExists(const QString& section) const {
    return FindSection(section).has_value();
}

std::optional<QString> TIniDocument::Value(const QString& section, const QString& key) const {
    std::optional<TSpan> span = FindSection(section);
    if (!span)
        return std::nullopt;
    std::optional<size_t> index = FindKey(*span, key);
    if (!index)
        return std::nullopt;
    return FLines[*index].Value;
}

QStringList TIniDocument::SectionNames() const {
    QStringList names;
    QSet<QString> seen;
    for (const TLine& line : FLines) {
        // A name repeated in several headers is listed once, in the spelling of its first header.
        if (line.Kind == TLineKind::Header && !seen.contains(line.FoldedName)) {
            seen.insert(line.FoldedName);
            names.append(line.Name);
        }
    }
    return names;
}

QStringList TIniDocument::KeyNames(const QString& section) const {
    QStringList names;
    for (const QString& entry : SectionValues(section))
        names.append(entry.left(entry.indexOf(u'=')));
    return names;
}

QStringList TIniDocument::SectionValues(const QString& section) const {
    QStringList entries;
    std::optional<TSpan> span = FindSection(section);
    if (!span)
        return entries;
    QSet<QString> seen;
    // Only the first section of the name is read, and of repeated keys only the first, which
    // matches what Value returns through FindKey.
    for (size_t i = span->First + 1; i < span->Last; ++i) {
        const TLine& line = FLines[i];
        if (line.Kind == TLineKind::Key && !seen.contains(line.FoldedName)) {
            seen.insert(line.FoldedName);
            entries.append(line.Name + u'=' + line.Value);
        }
    }
    return entries;
}

bool TIniDocument::SetValue(const QString& section, const QString& key, const QString& value) {
    const QString sectionName = AsInFile(CheckedSectionName(section));
    const QString written = AsInFile(WithoutLineBreaks(value));
    const TLine keyLine = MakeKeyLine(key, written);
    std::optional<TSpan> span = FindSection(sectionName);
    if (!span) {
        AppendSection(sectionName, keyLine.Text);
        return true;
    }
    if (std::optional<size_t> index = FindKey(*span, keyLine.Name)) {
        TLine& line = FLines[*index];
        // Both values are trimmed, as ParseLine stores them. A stored line "k = x " against a
        // written "x" therefore counts as no change.
        if (line.Value == keyLine.Value)
            return false;
        // The key keeps the spelling the file gives it.
        line = ParseLine(line.Name + u'=' + written, line.LineEnd);
        return true;
    }
    // A new key goes after the section's last key line, so comments or blank lines at the end of
    // the section stay after it. With no keys, it goes right after the header.
    size_t after = span->First;
    for (size_t i = span->First + 1; i < span->Last; ++i) {
        if (FLines[i].Kind == TLineKind::Key)
            after = i;
    }
    InsertLine(after + 1, keyLine.Text);
    return true;
}

bool TIniDocument::DeleteKey(const QString& section, const QString& key) {
    std::optional<TSpan> span = FindSection(section);
    if (!span)
        return false;
    const QString folded = FoldedName(key);
    bool changed = false;
    // Walking backwards means each erase leaves the indices still to visit unchanged. Every repeat
    // of the key within the first section of that name is removed.
    for (size_t i = span->Last - 1; i > span->First; --i) {
        if (FLines[i].Kind == TLineKind::Key && FLines[i].FoldedName == folded) {
            FLines.erase(FLines.begin() + static_cast<ptrdiff_t>(i));
            changed = true;
        }
    }
    return changed;
}

bool TIniDocument::EraseSection(const QString& section) {
    bool changed = false;
    // Each pass erases the first remaining section of that name, from its header through the line
    // before the next header, until none is left.
    while (std::optional<TSpan> span = FindSection(section)) {
        FLines.erase(FLines.begin() + static_cast<ptrdiff_t>(span->First),
                     FLines.begin() + static_cast<ptrdiff_t>(span->Last));
        changed = true;
    }
    return changed;
}

bool TIniDocument::RenameSection(const QString& section, const QString& newName) {
    const QString name = AsInFile(CheckedSectionName(newName));
    std::optional<TSpan> span = FindSection(section);
    if (!span)
        return false;
    std::optional<TSpan> other = FindSection(name);
    // A section already named newName blocks the rename unless it is this same section under
    // another case, so "abc" can become "ABC".
    if (other && FLines[other->First].FoldedName != FLines[span->First].FoldedName)
        return false;
    // Each later section of the old name is renamed too, searching on from the end of the one just
    // renamed.
    for (; span; span = FindSection(section, span->Last)) {
        TLine& header = FLines[span->First];
        header = ParseLine(HeaderText(name), header.LineEnd);
    }
    return true;
}

TIniDocument::TLine TIniDocument::ParseLine(QString text, QString lineEnd) {
    TLine line;
    line.Text = std::move(text);
    line.LineEnd = std::move(lineEnd);
    const QString trimmed = TrimBlanks(line.Text);
    if (trimmed.isEmpty() || trimmed.front() == u';')
        return line;
    if (trimmed.size() >= 2 && trimmed.front() == u'[' && trimmed.back() == u']') {
        line.Kind = TLineKind::Header;
        line.Name = TrimBlanks(QStringView(trimmed).mid(1, trimmed.size() - 2));
    } else {
        const qsizetype equals = trimmed.indexOf(u'=');
        // A line with no "=", or one starting with it, is kept as text but is not a key.
        if (equals <= 0)
            return line;
        line.Kind = TLineKind::Key;
        line.Name = TrimBlanks(QStringView(trimmed).left(equals));
        line.Value = TrimBlanks(QStringView(trimmed).mid(equals + 1));
    }
    line.FoldedName = line.Name.toCaseFolded();
    return line;
}

TIniDocument::TLine TIniDocument::MakeKeyLine(const QString& key, const QString& value) {
    const QString name = AsInFile(TrimBlanks(key));
    // Example: key "[x" with value "]" makes "[x=]", which parses as a header, and an empty key
    // makes "=v", which is no key line; both throw below.
    TLine line = ParseLine(name + u'=' + value, QString());
    // A name with "=" or a line break, or a line that reads as a comment or a
    // header, would not read back as this key.
    if (HasLineBreak(name) || line.Kind != TLineKind::Key || line.Name != name)
        throw EIniFileException(Format("Invalid INI key name \"%s\"", {key}));
    return line;
}

std::optional<TIniDocument::TSpan> TIniDocument::FindSection(const QString& section, size_t from) const {
    const QString folded = FoldedName(section);
    for (size_t first = from; first < FLines.size(); ++first) {
        if (FLines[first].Kind != TLineKind::Header || FLines[first].FoldedName != folded)
            continue;
        size_t last = first + 1;
        while (last < FLines.size() && FLines[last].Kind != TLineKind::Header)
            ++last;
        return TSpan{first, last};
    }
    return std::nullopt;
}

std::optional<size_t> TIniDocument::FindKey(const TSpan& span, const QString& key) const {
    const QString folded = FoldedName(key);
    for (size_t i = span.First + 1; i < span.Last; ++i) {
        if (FLines[i].Kind == TLineKind::Key && FLines[i].FoldedName == folded)
            return i;
    }
    return std::nullopt;
}

void TIniDocument::InsertLine(size_t index, const QString& text) {
    // A line that ended the file without a line end gets one before the new line.
    if (index > 0 && FLines[index - 1].LineEnd.isEmpty())
        FLines[index - 1].LineEnd = FLineEnd;
    FLines.insert(FLines.begin() + static_cast<ptrdiff_t>(index), ParseLine(text, FLineEnd));
}

void TIniDocument::AppendSection(const QString& section, const QString& keyLine) {
    // A blank line separates a new section from a last line that has text. An empty file, or one
    // ending in a blank line, gets none.
    if (!FLines.empty() && !TrimBlanks(FLines.back().Text).isEmpty())
        InsertLine(FLines.size(), QString());
    InsertLine(FLines.size(), HeaderText(section));
    InsertLine(FLines.size(), keyLine);
}
