#include "platform/richtext/FontNameBox.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QScreen>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// As wide as fourteen "m"s, the width of a font name that needs no scrolling.
constexpr int WidthInEms = 14;

} // namespace

TFontNameBox::TFontNameBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

QString TFontNameBox::FontName() const {
    return currentText();
}

void TFontNameBox::SetFontName(const QString& name) {
    const QSignalBlocker block(this);
    const int index = FListed ? findText(name, Qt::MatchFixedString) : -1;
    setCurrentIndex(index);
    setEditText(name);
}

QSize TFontNameBox::sizeHint() const {
    QSize size = QComboBox::sizeHint();
    size.setWidth(fontMetrics().horizontalAdvance(QLatin1Char('m')) * WidthInEms);
    return size;
}

void TFontNameBox::showPopup() {
    ListFamilies();
    // Wider than the box, so that long family names show whole.
    view()->setMinimumWidth(qMin(width() * 5 / 3, screen() ? screen()->availableGeometry().width() : width()));
    QComboBox::showPopup();
}

void TFontNameBox::focusInEvent(QFocusEvent* event) {
    // Typing completes from the list, so it is there before the first key.
    ListFamilies();
    QComboBox::focusInEvent(event);
}

// A symbol font, or one that does not write Latin, would show its own name as
// symbols: its name stays in the box's font.
void TFontNameBox::ListFamilies() {
    if (FListed)
        return;
    FListed = true;
    const QSignalBlocker block(this);
    const QString shown = currentText();
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        addItem(family);
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        if (systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Symbol))
            setItemData(count() - 1, QFont(family), Qt::FontRole);
    }
    SetFontName(shown);
}
