/*
 * Reads one help page, checks it, and builds the page of each part. The constructor loads the file
 * as UTF-8, and Read walks it with QXmlStreamReader while it counts element depth. A <section> at
 * depth 3 opens a part, and its closing tag hands the raw source between its tags to EndPart.
 * Along the way Read collects ids, in-page links, the page title and the first h2 of each part.
 * PartPage then builds a standalone page from the saved head pieces and a part's raw text, and
 * leads its "#id" links elsewhere through LinkTarget. WritePartPages writes one such page per
 * part.
 */
#include "data/help/HelpBook.h"

#include "platform/help/Help.h"
#include "platform/rtl/Exceptions.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace {

// The depth of the elements that are the parts: html, body, section.
constexpr int PartDepth = 3;

QString ReadText(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("%1: cannot be read: %2").arg(fileName, file.errorString()));
    return QString::fromUtf8(file.readAll());
}

// The href values that lead into the page itself, both quotings.
const QRegularExpression& InPageLink() {
    // Group 1 is the quote and group 2 the id. The backreference makes the closing quote match the
    // opening one, and the lazy .*? stops at the first such quote.
    static const QRegularExpression link(QStringLiteral("href=([\"'])#(.*?)\\1"));
    return link;
}

} // namespace

THelpBook::THelpBook(const QString& fileName) : FFileName(fileName) {
    Read(ReadText(fileName));
}

QString THelpBook::Located(const QString& message, qint64 line) const {
    return QStringLiteral("%1:%2: %3").arg(FFileName).arg(line).arg(message);
}

void THelpBook::Read(const QString& text) {
    QXmlStreamReader reader(text);
    // The reader's offset may lie past the end of what it has read (it looks
    // ahead): a tag is found from its closing ">", which an XML tag has only once.
    const auto tagEnd = [&] { return text.lastIndexOf(u'>', reader.characterOffset() - 1) + 1; };
    // XML allows no raw "<" inside attribute values, so the last "<" before the tag's ">" is where
    // the tag starts.
    const auto tagStart = [&] { return text.lastIndexOf(u'<', tagEnd() - 1); };
    // Counts the open elements: html is 1, body 2, and a section 3.
    int depth = 0;
    qint64 partStart = -1;
    // Stays -1 until the first title is read, so any later <title> is ignored.
    qint64 titleEnd = -1;
    QString part;
    QList<std::pair<QString, qint64>> links;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement()) {
            // This runs before depth drops, and a child of the section would end at depth 4, so
            // this is the section's own closing tag.
            if (depth == PartDepth && !part.isEmpty())
                EndPart(part, text.mid(partStart, tagEnd() - partStart), reader.lineNumber());
            // The slice runs from the title's end up to and including "</head>".
            if (reader.name() == QStringLiteral("head") && titleEnd >= 0)
                FHeadAfterTitle = text.mid(titleEnd, tagEnd() - titleEnd);
            --depth;
            continue;
        }
        if (!reader.isStartElement())
            continue;
        ++depth;
        const QString name = reader.name().toString();
        const QString id = reader.attributes().value(QStringLiteral("id")).toString();
        if (!id.isEmpty()) {
            // One list covers the whole page, so duplicates are caught across parts and links can
            // be checked once reading is over.
            if (FIds.contains(id))
                throw Exception(
                    Located(QStringLiteral("the id \"%1\" is there twice").arg(id), reader.lineNumber()));
            FIds.append(id);
            // A section's own id arrives while part is still empty, so it is not mapped to itself.
            // LinkTarget finds it through FPartTexts instead.
            if (!part.isEmpty())
                FPartOfId.insert(id, part);
        }
        const QString href = reader.attributes().value(QStringLiteral("href")).toString();
        // Links are only collected here, because they may point to ids further down the page.
        if (href.startsWith(u'#'))
            links.append({href.mid(1), reader.lineNumber()});
        if (depth == PartDepth && name == QStringLiteral("section")) {
            if (id.isEmpty())
                throw Exception(Located(QStringLiteral("a part has no id"), reader.lineNumber()));
            part = id;
            // The part's text starts at "<section", so it keeps its own opening and closing tags.
            partStart = tagStart();
            FParts.append(id);
        } else if (name == QStringLiteral("title") && titleEnd < 0) {
            FHeadBeforeTitle = text.left(tagStart());
            // readElementText consumes the end tag, so no EndElement comes for it; the --depth
            // below makes up for the ++depth above.
            FTitle = reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            titleEnd = tagEnd();
            --depth;
        } else if (name == QStringLiteral("h2") && !part.isEmpty() && FPartTexts[part].Title.isEmpty()) {
            FPartTexts[part].Title =
                reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            --depth;
        }
    }
    if (reader.hasError())
        throw Exception(Located(reader.errorString(), reader.lineNumber()));
    // FHeadAfterTitle is only set when </head> comes after a title, so a title outside the head
    // fails here too.
    if (FTitle.isEmpty() || FHeadAfterTitle.isEmpty())
        throw Exception(Located(QStringLiteral("the page has no title in its head"), 1));
    for (const auto& [target, line] : links) {
        if (!FIds.contains(target))
            throw Exception(Located(QStringLiteral("the link \"#%1\" leads nowhere").arg(target), line));
    }
}

void THelpBook::EndPart(QString& part, const QString& text, qint64 line) {
    // A section that closes without an h2 inside it fails here.
    if (FPartTexts[part].Title.isEmpty())
        throw Exception(Located(QStringLiteral("the part \"%1\" has no heading").arg(part), line));
    FPartTexts[part].Text = text;
    // Clearing part closes it, so ids that follow are not put under it and no later depth-3 end
    // tag calls EndPart for it.
    part.clear();
}

// A part's page lies beside the whole page; a link to an id inside a part goes to
// that part's page and on to the id, one to anything else to the whole page.
QString THelpBook::LinkTarget(const QString& id) const {
    const QString book = QFileInfo(FFileName).fileName();
    // A part's own id leads to that part's page with no fragment.
    if (FPartTexts.contains(id))
        return QFileInfo(HelpPartFileName(book, id)).fileName();
    if (FPartOfId.contains(id))
        return QFileInfo(HelpPartFileName(book, FPartOfId.value(id))).fileName() + u'#' + id;
    return book + u'#' + id;
}

QString THelpBook::PartPage(const QString& part) const {
    // value() gives an empty TPart for an unknown part.
    const TPart source = FPartTexts.value(part);
    QString body = source.Text;
    // Replaced from the end, so that the offsets of the matches before stay right.
    QList<QRegularExpressionMatch> matches;
    for (auto it = InPageLink().globalMatch(body); it.hasNext();)
        matches.append(it.next());
    for (auto match = matches.crbegin(); match != matches.crend(); ++match) {
        const QString quote = match->captured(1);
        // LinkTarget's result is escaped because it becomes an attribute value; the captured quote
        // keeps the link's own quoting.
        body.replace(match->capturedStart(), match->capturedLength(),
                     QStringLiteral("href=") + quote + LinkTarget(match->captured(2)).toHtmlEscaped() +
                         quote);
    }
    const QString book = QFileInfo(FFileName).fileName();
    // FHeadBeforeTitle ends just before "<title", and FHeadAfterTitle starts after "</title>", so
    // the new title takes the old one's place.
    return FHeadBeforeTitle + QStringLiteral("<title>") +
           (source.Title + QStringLiteral(" - ") + FTitle).toHtmlEscaped() + QStringLiteral("</title>") +
           FHeadAfterTitle + QStringLiteral("\n<body>\n<p class=\"book\"><a href=\"") + book.toHtmlEscaped() +
           QStringLiteral("\">") + FTitle.toHtmlEscaped() + QStringLiteral("</a></p>\n") + body +
           QStringLiteral("\n</body>\n</html>\n");
}

void THelpBook::WritePartPages(const QString& folder) const {
    const QString book = QFileInfo(FFileName).fileName();
    for (const QString& part : FParts) {
        // The part files are named from the book name inside folder, so they lie beside the copy
        // of the whole page.
        QSaveFile file(HelpPartFileName(QDir(folder).filePath(book), part));
        // QSaveFile replaces the target only on commit, so a failed write leaves the earlier file
        // in place.
        if (!file.open(QIODevice::WriteOnly) || file.write(PartPage(part).toUtf8()) < 0 || !file.commit())
            throw Exception(
                QStringLiteral("%1: cannot be written: %2").arg(file.fileName(), file.errorString()));
    }
}
