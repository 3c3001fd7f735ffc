#include "foundation/winutil/PngStandardIconStyle.h"

#include "platform/image/LazyIconEngine.h"
#include "platform/image/PngFile.h"
#include "platform/rtl/Exceptions.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QPixmap>
#include <QStyleOption>

namespace {

const QString QtStyleImages = QStringLiteral(":/qt-project.org/styles/commonstyle/images");

// Every size of Qt's picture prefix + "<size>.png", as Qt's style offers them.
QIcon PngIconOfSizes(const QString& prefix) {
    QIcon icon;
    for (QDirIterator it(QtStyleImages); it.hasNext();) {
        it.next();
        const QString name = it.fileName();
        const QString png = QStringLiteral(".png");
        if (!name.startsWith(prefix) || !name.endsWith(png) || name.size() <= prefix.size() + png.size())
            continue;
        bool isSize = false;
        name.mid(prefix.size(), name.size() - prefix.size() - png.size()).toInt(&isSize);
        if (!isSize)
            continue;
        try {
            icon.addPixmap(QPixmap::fromImage(ReadPngFile(it.filePath())));
        } catch (const Exception&) {
            // Qt's own pictures: one that cannot be read is left out.
        }
    }
    return icon;
}

} // namespace

TPngStandardIconStyle::TPngStandardIconStyle(const QString& styleName) : QProxyStyle(styleName) {}

QIcon TPngStandardIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                          const QWidget* widget) const {
    const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    QString prefix;
    if (standardIcon == SP_ToolBarHorizontalExtensionButton)
        prefix = rightToLeft ? QStringLiteral("toolbar-ext-h-rtl-") : QStringLiteral("toolbar-ext-h-");
    else if (standardIcon == SP_ToolBarVerticalExtensionButton)
        prefix = QStringLiteral("toolbar-ext-v-");
    if (prefix.isEmpty())
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // Each tool bar and the menu bar ask when made; the pictures are read once,
    // when an extension button is first shown (most never are).
    auto found = FIcons.constFind(prefix);
    if (found == FIcons.constEnd())
        found = FIcons.insert(prefix, LazyIcon(QString(), [prefix] { return PngIconOfSizes(prefix); }));
    return *found;
}
