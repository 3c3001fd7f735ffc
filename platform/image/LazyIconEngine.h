#pragma once

#include <QIcon>
#include <QIconEngine>
#include <functional>
#include <optional>

// An icon made when it is first drawn or measured, as Qt's own theme icons are:
// one made while a window is built waits until the window shows it, and one
// never shown costs nothing. An SVG icon, whose engine is a plug-in that reads the
// whole file when made, or a picture drawn by the program is made this way.
class TLazyIconEngine : public QIconEngine {
public:
    // make gives the icon; name is its theme name, empty for none.
    TLazyIconEngine(QString name, std::function<QIcon()> make);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    QIcon& Made();

    QString FName;
    std::function<QIcon()> FMake;
    std::optional<QIcon> FMade;
};

// An icon of make, made when first drawn or measured.
QIcon LazyIcon(const QString& name, std::function<QIcon()> make);
