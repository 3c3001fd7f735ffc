/*
 * Wraps a factory for a QIcon in an icon engine, so the icon is built on the first draw, size
 * query or pixmap request and then kept. Drawing, sizes and pixmaps go through Made to that built
 * icon. The name, the key and the null test answer without building it. Clone copies only the name
 * and the factory, so each copy builds its own icon. LazyIcon hands a new engine to QIcon, which
 * owns it.
 */
#include "platform/image/LazyIconEngine.h"

TLazyIconEngine::TLazyIconEngine(QString name, std::function<QIcon()> make)
    : FName(std::move(name)), FMake(std::move(make)) {}

// make runs at most once per engine: its result stays in FMade, and every later call returns that
// same icon.
QIcon& TLazyIconEngine::Made() {
    if (!FMade)
        FMade = FMake();
    return *FMade;
}

void TLazyIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    Made().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize TLazyIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Made().actualSize(size, mode, state);
}

QPixmap TLazyIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Made().pixmap(size, mode, state);
}

QPixmap TLazyIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) {
    return Made().pixmap(size, scale, mode, state);
}

QList<QSize> TLazyIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return Made().availableSizes(mode, state);
}

QString TLazyIconEngine::iconName() {
    return FName;
}

// Whether the icon draws anything is known once it is made; asking must not make it.
bool TLazyIconEngine::isNull() {
    return FMade ? FMade->isNull() : false;
}

QString TLazyIconEngine::key() const {
    return QStringLiteral("TLazyIconEngine");
}

QIconEngine* TLazyIconEngine::clone() const {
    return new TLazyIconEngine(FName, FMake);
}

QIcon LazyIcon(const QString& name, std::function<QIcon()> make) {
    return QIcon(new TLazyIconEngine(name, std::move(make)));
}
