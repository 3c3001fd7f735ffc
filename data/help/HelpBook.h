#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// A program's help page as it is written: one HTML page, well-formed as XML, whose
// body holds an introduction, the contents and the parts, each part a <section>
// with an id and a heading. The build makes one page of each part beside the whole
// page (platform/help/Help.h names them), so that a program opens a part by its
// own address: a desktop's opener may drop the "#part" of an address.
class THelpBook {
public:
    // Reads the page at fileName. Raises Exception naming the file and the line
    // when it cannot be read, is not well-formed, or has a part without an id or a
    // heading, an id twice or an in-page link that leads nowhere.
    explicit THelpBook(const QString& fileName);

    // The ids of the parts, in page order.
    const QStringList& Parts() const { return FParts; }
    // The page of one part: the head of the whole page with the part's title, a
    // link to the whole page, and the part, its in-page links leading to the other
    // parts' pages (and to the whole page for what no part holds).
    QString PartPage(const QString& part) const;

    // Writes the page of every part into folder, named as the programs open them.
    // Raises Exception naming the file that cannot be written.
    void WritePartPages(const QString& folder) const;

private:
    struct TPart {
        QString Title;
        QString Text;
    };

    void Read(const QString& text);
    void EndPart(QString& part, const QString& text, qint64 line);
    QString LinkTarget(const QString& id) const;
    QString Located(const QString& message, qint64 line) const;

    QString FFileName;
    QString FTitle;
    // The page from its start to the end of the head, with the title element cut
    // out: PartPage puts each part's title there.
    QString FHeadBeforeTitle;
    QString FHeadAfterTitle;
    QStringList FParts;
    QMap<QString, TPart> FPartTexts;
    // The part each id lies in; ids outside every part are not in it.
    QMap<QString, QString> FPartOfId;
    QStringList FIds;
};
