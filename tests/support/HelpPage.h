#pragma once

#include <gtest/gtest.h>

#include <QHash>
#include <QString>
#include <QStringList>

class QUrl;
class TempDir;

// A help page of the program folder as the help tests read it. The pages are HTML
// that is also well-formed XML, so that a strict XML reader checks their syntax:
// every element closed, attributes quoted, no entity but XML's own.
class THelpPage {
public:
    // Reads the page; a file that is missing or not well-formed gives an Error.
    explicit THelpPage(const QString& fileName);

    // What the reader found wrong, with its line; empty for a well-formed page.
    const QString& Error() const { return FError; }
    // Every id attribute, in page order.
    const QStringList& Ids() const { return FIds; }
    bool HasAnchor(const QString& id) const { return FIds.contains(id); }
    // The words of the element with that id, its headings and its links back to the
    // contents (class "top") left out; empty when there is no such element.
    QString TextOf(const QString& id) const { return FTexts.value(id).simplified(); }
    // The targets of the in-page links (href="#target"), and of those inside the
    // contents (the element with id "contents").
    const QStringList& InPageLinks() const { return FInPageLinks; }
    const QStringList& ContentsLinks() const { return FContentsLinks; }
    // Every other href and src value.
    const QStringList& References() const { return FReferences; }
    // The names of all elements, and of the attributes that run script (on...).
    const QStringList& Elements() const { return FElements; }
    const QStringList& ScriptAttributes() const { return FScriptAttributes; }
    const QString& Title() const { return FTitle; }
    // The lang attribute of the html element.
    const QString& Language() const { return FLanguage; }
    // The charset of the meta element.
    const QString& Charset() const { return FCharset; }

private:
    void Read(const QString& fileName);

    QString FError;
    QStringList FIds;
    QHash<QString, QString> FTexts;
    QStringList FInPageLinks;
    QStringList FContentsLinks;
    QStringList FReferences;
    QStringList FElements;
    QStringList FScriptAttributes;
    QString FTitle;
    QString FLanguage;
    QString FCharset;
};

// The anchor of a help context's part: "context-<n>".
QString HelpContextAnchor(int context);

// The anchor of the part whose page url is, beside the help page helpFile
// (platform/help/Help.h); empty for the help page itself, and "?" with the url for
// any other address.
QString HelpAnchorOpened(const QUrl& url, const QString& helpFile);

// Writes the help page name into dir, with a page for each of the parts anchors
// beside it, and returns its path.
QString WriteHelpPages(const TempDir& dir, const QString& name, const QStringList& anchors);

// The fewest characters of text a part has beside its heading.
inline constexpr int LeastPartText = 80;

// Whether the help page helpFile has a part anchor with real text (LeastPartText)
// and the page of that part beside it (platform/help/Help.h) holds that part
// with the same text, is well-formed and has a title: what a help call for the
// part opens without a "#anchor".
::testing::AssertionResult HasPartWithText(const QString& helpFile, const QString& anchor);
