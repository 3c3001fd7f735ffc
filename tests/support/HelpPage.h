#pragma once

#include <QString>
#include <QStringList>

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
    QStringList FInPageLinks;
    QStringList FContentsLinks;
    QStringList FReferences;
    QStringList FElements;
    QStringList FScriptAttributes;
    QString FTitle;
    QString FLanguage;
    QString FCharset;
};

// The anchor a help context opens the page at: "context-<n>".
QString HelpContextAnchor(int context);
