/*
 * Fills a list widget with font family names taken from two sources, screen and printer, and draws
 * each name in its own face. FontNames combines the two lists by font type. FillList clears the
 * widget and refills it from FFontType and FSources, so the constructor, SetFontType and
 * SetSources each trigger a refill. The delegate sizes and paints each item from its text alone,
 * building the face from the name at the application's point size.
 */
#include "catalogs/fonts/FontListBox.h"

#include "catalogs/fonts/PrinterFonts.h"

#include <utility>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QSet>
#include <QStyledItemDelegate>

namespace qlafont {

namespace {

// Each name in its own face: measured as its text height, written one pixel
// right of the item's left edge over the filled item rectangle.
class TFontNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The width is the name's advance in its own face plus two pixels, which covers the one-pixel
    // left offset that paint uses. The height is that face's line height, so rows differ in
    // height, which is why uniform item sizes are turned off.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QFontMetrics metrics(FaceOf(index));
        return {metrics.horizontalAdvance(index.data().toString()) + 2, metrics.height()};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QPalette& palette = option.palette;
        painter->save();
        // The item fills its whole rectangle itself instead of using the style's selection
        // drawing, and the pen follows the same selected state so the text stays readable on the
        // highlight.
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        painter->setFont(FaceOf(index));
        painter->drawText(option.rect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
        painter->restore();
    }

private:
    // The point size comes from the application font; when that font is sized in pixels its
    // pointSize is -1, so 9 points is used instead.
    static QFont FaceOf(const QModelIndex& index) {
        QFont font(index.data().toString());
        font.setPointSize(QApplication::font().pointSize() > 0 ? QApplication::font().pointSize() : 9);
        return font;
    }
};

// Sorts case-insensitively, then drops exact repeats only, so "Arial" and "arial" both stay, next
// to each other.
QStringList WithoutDuplicates(QStringList names) {
    names.sort(Qt::CaseInsensitive);
    names.removeDuplicates();
    return names;
}

// Keeps the names that have no exact match in others. Example: names {Arial, Courier, Arial} and
// others {Courier} give {Arial}.
QStringList NamesNotIn(const QStringList& names, const QStringList& others) {
    const QSet<QString> otherSet(others.begin(), others.end());
    QStringList result;
    for (const QString& name : names) {
        if (!otherSet.contains(name)) {
            result.append(name);
        }
    }
    return WithoutDuplicates(result);
}

} // namespace

TFontSources TFontSources::Installed() {
    return {[] { return QFontDatabase::families(); }, [] { return CurrentPrinterFonts(); }};
}

TFontListBox::TFontListBox(QWidget* parent) : QListWidget(parent), FSources(TFontSources::Installed()) {
    // The delegate is parented to the list, so it lives as long as the widget.
    setItemDelegate(new TFontNameDelegate(this));
    setUniformItemSizes(false);
    setSortingEnabled(true);
    FillList();
}

void TFontListBox::SetFontType(TFontType fontType) {
    FFontType = fontType;
    FillList();
}

void TFontListBox::SetSources(TFontSources sources) {
    FSources = std::move(sources);
    FillList();
}

// An empty std::function counts as an empty list. Example: screen {Arial, Courier} and printer
// {Courier, Symbol} give {Arial} for ftScreen, {Symbol} for ftPrinter and {Arial, Courier, Symbol}
// for ftBoth.
QStringList TFontListBox::FontNames(TFontType fontType, const TFontSources& sources) {
    const QStringList screen = sources.ScreenFonts ? sources.ScreenFonts() : QStringList();
    const QStringList printer = sources.PrinterFonts ? sources.PrinterFonts() : QStringList();
    switch (fontType) {
    case TFontType::ftScreen:
        return NamesNotIn(screen, printer);
    case TFontType::ftPrinter:
        return NamesNotIn(printer, screen);
    case TFontType::ftBoth:
        break;
    }
    return WithoutDuplicates(printer + screen);
}

void TFontListBox::FillList() {
    // Only the combined list shows a wait cursor; the same flag pairs the set with the restore.
    const bool busy = FFontType == TFontType::ftBoth;
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    clear();
    addItems(FontNames(FFontType, FSources));
    // Each name is drawn in its own face, which may be cut or have no letters
    // (symbol fonts): the tooltip shows it whole, in the desktop's font.
    for (int row = 0; row < count(); ++row) {
        item(row)->setToolTip(item(row)->text());
    }
    if (busy) {
        QApplication::restoreOverrideCursor();
    }
}

QString TFontListBox::SelectedFont() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    // Only the first selected item is reported.
    return selected.isEmpty() ? NoSelection : selected.first()->text();
}

void TFontListBox::SetSelectedFont(const QString& name) {
    // When several items carry the name, the first one found becomes current.
    const QList<QListWidgetItem*> found = findItems(name, Qt::MatchExactly);
    if (!found.isEmpty()) {
        setCurrentItem(found.first());
    }
}

} // namespace qlafont
