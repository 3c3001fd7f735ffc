#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

// The application's style, except that the icons of the tool bars' and the menu
// bar's extension buttons are read from Qt's PNG files with libpng, when first
// shown. Qt's own style reads them with the format left open, which loads every
// image-format plug-in Qt has (to ask which of them knows the file) when the first
// menu bar or tool bar is made.
class TPngStandardIconStyle : public QProxyStyle {
public:
    // The style of that name (QStyle::name()) with these icons.
    explicit TPngStandardIconStyle(const QString& styleName);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    // The icons read, by their pictures' name prefix.
    mutable QHash<QString, QIcon> FIcons;
};
