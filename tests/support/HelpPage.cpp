#include "tests/support/HelpPage.h"

#include <QFile>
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
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement()) {
            if (depth == contentsDepth)
                contentsDepth = 0;
            --depth;
            continue;
        }
        if (!reader.isStartElement())
            continue;
        ++depth;
        const QString name = reader.name().toString();
        FElements.append(name);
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
            --depth;
        }
    }
    if (reader.hasError())
        FError = QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
}

QString HelpContextAnchor(int context) {
    return QStringLiteral("context-%1").arg(context);
}
