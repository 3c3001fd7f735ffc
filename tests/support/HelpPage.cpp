/*
 * Reads a help page once, in the constructor, with a streaming XML reader that tracks element
 * depth. It collects what the help tests check: ids, the text under each id, links, references,
 * element and script attribute names, title, language and charset. The free functions build on
 * HelpPartFileName: one maps an opened url back to a part anchor, one lays out stub pages, and one
 * checks a part both in the page and in its own part file.
 */
#include "tests/support/HelpPage.h"

#include "platform/help/Help.h"
#include "tests/support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>

THelpPage::THelpPage(const QString& fileName) {
    Read(fileName);
}

void THelpPage::Read(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        FError = QStringLiteral("cannot read ") + fileName;
        return;
    }
    QXmlStreamReader reader(&file);
    // The depth of the contents element while inside it, else 0.
    int depth = 0;
    int contentsDepth = 0;
    // The elements with an id that the text read lies in, and the depth from
    // which on text is left out of theirs (a heading, a link back), else 0.
    QList<std::pair<QString, int>> open;
    int leftOutDepth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        // Text goes to every id element still open, so nested ids each get it: in <div id="a"><p
        // id="b">x</p></div>, x is added to both a and b.
        if (reader.isCharacters() && leftOutDepth == 0) {
            for (const auto& element : open)
                FTexts[element.first] += reader.text().toString() + u' ';
        }
        // An end element sees the depth its start was given, so these checks close the range that
        // element opened before depth goes back down.
        if (reader.isEndElement()) {
            if (depth == contentsDepth)
                contentsDepth = 0;
            if (depth == leftOutDepth)
                leftOutDepth = 0;
            if (!open.isEmpty() && open.last().second == depth)
                open.removeLast();
            --depth;
            continue;
        }
        if (!reader.isStartElement())
            continue;
        ++depth;
        const QString name = reader.name().toString();
        FElements.append(name);
        // Only h1 to h9 count as headings; "hr" fails the digit test and "head" the length.
        const bool heading = name.size() == 2 && name[0] == u'h' && name[1].isDigit();
        // Only the outermost left-out element is kept: a heading inside a "top" element leaves the
        // depth alone, and text resumes only when the outer one ends.
        if (leftOutDepth == 0 &&
            (heading || reader.attributes().value(QStringLiteral("class")) == QLatin1String("top")))
            leftOutDepth = depth;
        if (const QString id = reader.attributes().value(QStringLiteral("id")).toString(); !id.isEmpty()) {
            open.append({id, depth});
            FTexts[id];
        }
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            const QString attributeName = attribute.name().toString();
            const QString value = attribute.value().toString();
            if (attributeName.startsWith(QStringLiteral("on"), Qt::CaseInsensitive))
                FScriptAttributes.append(attributeName);
            if (attributeName == QStringLiteral("id")) {
                FIds.append(value);
                if (value == QStringLiteral("contents"))
                    contentsDepth = depth;
            } else if (attributeName == QStringLiteral("href") && value.startsWith(u'#')) {
                FInPageLinks.append(value.mid(1));
                if (contentsDepth != 0)
                    FContentsLinks.append(value.mid(1));
            } else if (attributeName == QStringLiteral("href") || attributeName == QStringLiteral("src")) {
                FReferences.append(value);
            } else if (name == QStringLiteral("html") && attributeName == QStringLiteral("lang")) {
                FLanguage = value;
            } else if (name == QStringLiteral("meta") && attributeName == QStringLiteral("charset")) {
                FCharset = value;
            }
        }
        if (name == QStringLiteral("title")) {
            // Reading the text reads the end of the element too.
            FTitle = reader.readElementText().trimmed();
            // The end branch above never sees the title's end, so depth and any left-out range the
            // title itself opened are closed here.
            --depth;
            if (depth + 1 == leftOutDepth)
                leftOutDepth = 0;
        }
    }
    // Set both for malformed markup and for a page that ends with elements still open.
    if (reader.hasError())
        FError = QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
}

QString HelpContextAnchor(int context) {
    return QStringLiteral("context-%1").arg(context);
}

QString HelpAnchorOpened(const QUrl& url, const QString& helpFile) {
    const QString opened = QFileInfo(url.toLocalFile()).absoluteFilePath();
    const QFileInfo help(helpFile);
    if (url.isLocalFile() && !url.hasFragment()) {
        if (opened == help.absoluteFilePath())
            return QString();
        // Example: with before "/d/help-.htm" and opened "/d/help-context-3.htm", start is
        // "/d/help-". The length taken is 21 minus 12, which is 9, and that gives "context-3".
        const QString before =
            QFileInfo(HelpPartFileName(help.absoluteFilePath(), QString())).absoluteFilePath();
        // before ends in "-.htm": the anchor lies between its "-" and ".htm".
        const QString start = before.chopped(4);
        // Requiring opened to be longer than before rules out an empty anchor.
        if (opened.startsWith(start) && opened.endsWith(QStringLiteral(".htm")) &&
            opened.size() > before.size())
            return opened.mid(start.size(), opened.size() - before.size());
    }
    return QStringLiteral("? ") + url.toString();
}

QString WriteHelpPages(const TempDir& dir, const QString& name, const QStringList& anchors) {
    // The page and each part page are a bare "<html></html>". A part is written under its file
    // name only, so it lands in dir beside the page.
    const QString page = dir.WriteFile(name, "<html></html>");
    for (const QString& anchor : anchors)
        dir.WriteFile(QFileInfo(HelpPartFileName(page, anchor)).fileName(), "<html></html>");
    return page;
}

::testing::AssertionResult HasPartWithText(const QString& helpFile, const QString& anchor) {
    const THelpPage book(helpFile);
    if (!book.Error().isEmpty())
        return ::testing::AssertionFailure() << helpFile.toStdString() << ": " << book.Error().toStdString();
    if (!book.HasAnchor(anchor))
        return ::testing::AssertionFailure()
               << helpFile.toStdString() << " has no part " << anchor.toStdString();
    // TextOf leaves headings and "top" links out, so LeastPartText counts body text alone.
    const QString text = book.TextOf(anchor);
    if (text.size() < LeastPartText)
        return ::testing::AssertionFailure()
               << "the part " << anchor.toStdString() << " has only \"" << text.toStdString() << "\"";
    const QString partFile = HelpPartFileName(helpFile, anchor);
    const THelpPage part(partFile);
    if (!part.Error().isEmpty())
        return ::testing::AssertionFailure() << partFile.toStdString() << ": " << part.Error().toStdString();
    // The part file must hold an element with the same id and the identical text, so that opening
    // it without "#anchor" shows the same words.
    if (part.TextOf(anchor) != text || part.Title().isEmpty())
        return ::testing::AssertionFailure() << partFile.toStdString() << " does not hold the part "
                                             << anchor.toStdString() << " with its title";
    return ::testing::AssertionSuccess();
}
