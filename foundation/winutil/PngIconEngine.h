#pragma once

#include "foundation/winutil/IconThemeFiles.h"

#include <QHash>
#include <QIconEngine>

// A themed icon drawn from its PNG files, one for each size, chosen and scaled as
// Qt's theme loader does. Each file is read when a size needs it, with libpng
// (ReadPngFile): Qt's picture reader would first look through every image-format
// plug-in installed.
class TPngIconEngine : public QIconEngine {
public:
    TPngIconEngine(QString name, QList<TIconFile> files);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    const TIconFile& FileFor(const QSize& size) const;
    QPixmap Picture(const TIconFile& file);

    QString FName;
    QList<TIconFile> FFiles;
    QHash<QString, QPixmap> FPictures;
};
