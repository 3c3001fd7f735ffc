/*
 * Implements a rich-text editing widget over a QTextDocument, laid out in twips and drawn at the
 * screen's DPI times the zoom factor. Controls can be linked into a chain through FPreviousWindow
 * and FNextWindow: TTextChain::Reflow spreads text across the chain, and the caret and deletions
 * cross between neighbours at the edges. Every edit ends in ContentChanged, which lays the text
 * out again, reflows the chain when the control is linked, and calls SelectionChanged.
 * SelectionChanged scrolls to the caret, repaints, and refreshes the ruler and button bar of every
 * chain member. Tools are attached through AttachTool and serve whichever member CaretControl
 * picks.
 */
#include "platform/richtext/TXTextControl.h"

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/MulDiv.h"
#include "platform/richtext/ContentImage.h"
#include "platform/richtext/FrameDocument.h"
#include "platform/richtext/FrameLayout.h"
#include "platform/richtext/TXButtonBar.h"
#include "platform/richtext/TXRuler.h"
#include "platform/richtext/TextBounds.h"
#include "platform/richtext/TextChain.h"
#include "platform/richtext/TextControlErrors.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

// Zoom and print zoom are percentages and are divided by this value.
constexpr double PercentScale = 100.0;

// Paragraph and line separators, which Qt uses inside selected text, become '\n' so callers see
// ordinary line breaks.
QString PlainOf(QString text) {
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

// The character formats over the cursor's selection, or the caret's format.
QList<QTextCharFormat> SelectionFormats(const QTextCursor& cursor) {
    // The function walks every block that starts before the selection's end and collects each
    // fragment overlapping [start, end). For example, a fragment at [3, 6) counts for a selection
    // [5, 9) because 3 < 9 and 6 > 5. When nothing overlaps, it falls back to the caret's format,
    // so the list is never empty.
    if (!cursor.hasSelection())
        return {cursor.charFormat()};
    QList<QTextCharFormat> formats;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const QTextDocument* doc = cursor.document();
    for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() < end && fragment.position() + fragment.length() > start)
                formats.append(fragment.charFormat());
        }
    }
    if (formats.isEmpty())
        formats.append(cursor.charFormat());
    return formats;
}

// The value every format of the selection has, or nothing when they differ.
template <typename Value, typename Get>
std::optional<Value> UniformValue(const QTextCursor& cursor, Get get) {
    // SelectionFormats never returns an empty list, so front() always exists. Each format is
    // compared with the first one.
    const QList<QTextCharFormat> formats = SelectionFormats(cursor);
    const Value first = get(formats.front());
    for (const QTextCharFormat& format : formats)
        if (get(format) != first)
            return std::nullopt;
    return first;
}

// Only these operations count as backward; MoveAcross treats every other operation as going
// forward.
bool MovesBack(QTextCursor::MoveOperation operation) {
    return operation == QTextCursor::Left || operation == QTextCursor::Up ||
           operation == QTextCursor::PreviousWord || operation == QTextCursor::StartOfLine ||
           operation == QTextCursor::Start;
}

} // namespace

TTXTextControl::TTXTextControl(QWidget* parent)
    : QWidget(parent), FDocument(std::make_unique<TFrameDocument>()),
      FCursor(std::make_unique<QTextCursor>(FDocument.get())) {
    // The document is prepared before any text arrives. Undo is turned off for it.
    TFrameLayout::Prepare(*FDocument);
    FDocument->setUndoRedoEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled);
}

TTXTextControl::~TTXTextControl() {
    // Neighbours are unlinked so they do not keep pointing here, and the ruler and button bar are
    // released so neither keeps this control.
    DetachFromChain();
    SetRulerHandle(nullptr);
    SetButtonBarHandle(nullptr);
}

void TTXTextControl::DetachFromChain() {
    // The chain is split here. The former neighbours are not linked to each other.
    if (FPreviousWindow != nullptr)
        FPreviousWindow->FNextWindow = nullptr;
    if (FNextWindow != nullptr)
        FNextWindow->FPreviousWindow = nullptr;
    FPreviousWindow = nullptr;
    FNextWindow = nullptr;
}

// --- Look ---

void TTXTextControl::SetBorderStyle(int16_t value) {
    FBorderStyle = value;
    update();
}

void TTXTextControl::SetBackStyle(int16_t value) {
    FBackStyle = value;
    update();
}

void TTXTextControl::SetHideSelection(bool value) {
    FHideSelection = value;
    update();
}

void TTXTextControl::SetZoomFactor(int16_t percent) {
    // Zero or negative percentages are ignored. A new zoom needs a new layout, because when no
    // page size is set the page width depends on the scale.
    if (percent <= 0 || percent == FZoomFactor)
        return;
    FZoomFactor = percent;
    ContentChanged();
}

TSize TTXTextControl::PageSize() const {
    return FPageSize;
}

void TTXTextControl::SetPageSize(TSize twips) {
    if (twips == FPageSize)
        return;
    FPageSize = twips;
    ContentChanged();
}

QSizeF TTXTextControl::LayoutPage() const {
    // A page size is used only when both dimensions are positive. Otherwise the widget's size is
    // converted to layout units; for example, at 0.1 pixel per unit a 300-pixel-wide widget gives
    // a 3000-unit page.
    if (FPageSize.cx > 0 && FPageSize.cy > 0)
        return QSizeF(FPageSize.cx, FPageSize.cy);
    const double twipsPerPixel = 1 / ScreenScale();
    return QSizeF(width() * twipsPerPixel, height() * twipsPerPixel);
}

QTextDocument& TTXTextControl::Layout() const {
    const double width = LayoutPage().width();
    // setTextWidth is called only on a change, because it starts a new layout. Every reader of
    // line geometry calls Layout() first.
    if (FDocument->textWidth() != width)
        FDocument->setTextWidth(width);
    return *FDocument;
}

double TTXTextControl::ScreenScale() const {
    // Pixels per layout unit. For example, 96 DPI at zoom 150 gives 144 pixels per inch, spread
    // over UnitsPerInch units.
    return logicalDpiX() * (FZoomFactor / PercentScale) / TFrameLayout::UnitsPerInch;
}

QPointF TTXTextControl::ToLayout(QPoint widgetPoint) const {
    const double scale = ScreenScale();
    // The scroll offset is in layout units, so it is added after dividing by the scale.
    return {widgetPoint.x() / scale, widgetPoint.y() / scale + FScrollTop};
}

int32_t TTXTextControl::PositionAt(QPoint widgetPoint) const {
    const int position = Layout().documentLayout()->hitTest(ToLayout(widgetPoint), Qt::FuzzyHit);
    // A failed hit test (-1) puts the position at the end of the text.
    return position < 0 ? TextLength() : position;
}

// --- Text and selection ---

QString TTXTextControl::Text() const {
    return PlainText();
}

void TTXTextControl::SetText(const QString& text) {
    // The length is checked before the document changes, so an over-long text leaves the old
    // content in place.
    if (text.size() > MaxTextLength)
        throw ETextControlError(Format(STextTooLong, {MaxTextLength}));
    FDocument->setPlainText(text);
    // Plain text carries no broken paragraph, so the flag linking this control's end to the next
    // control is cleared.
    FContinuesInNext = false;
    FCursor->setPosition(0);
    ContentChanged();
}

int32_t TTXTextControl::TextLength() const {
    // characterCount includes the document's final paragraph separator, so an empty document gives
    // 0.
    return static_cast<int32_t>(FDocument->characterCount() - 1);
}

QStringList TTXTextControl::PageLines() const {
    return TFrameLayout::PageLines(Layout(), LayoutPage().height());
}

QString TTXTextControl::PlainText() const {
    return PlainOf(FDocument->toPlainText());
}

int32_t TTXTextControl::SelStart() const {
    return FCursor->selectionStart();
}

void TTXTextControl::SetSelStart(int32_t start) {
    FCursor->setPosition(std::clamp(start, 0, TextLength()));
    SelectionChanged();
}

int32_t TTXTextControl::SelLength() const {
    return FCursor->selectionEnd() - FCursor->selectionStart();
}

void TTXTextControl::SetSelLength(int32_t length) {
    // The start stays where it is. A negative length counts as 0, and the end is clamped to the
    // text.
    const int32_t start = FCursor->selectionStart();
    FCursor->setPosition(start);
    FCursor->setPosition(std::clamp(start + std::max(length, 0), 0, TextLength()), QTextCursor::KeepAnchor);
    SelectionChanged();
}

QString TTXTextControl::SelText() const {
    return PlainOf(FCursor->selectedText());
}

void TTXTextControl::SetSelText(const QString& text) {
    // The selection is replaced, so its length is subtracted before the new text is added.
    if (TextLength() - SelLength() + text.size() > MaxTextLength)
        throw ETextControlError(Format(STextTooLong, {MaxTextLength}));
    FCursor->insertText(text);
    ContentChanged();
}

void TTXTextControl::SetInsertionMode(uint32_t mode) {
    // The mode is only stored here; InsertTyped tests it for imOverwrite.
    FInsertionMode = mode;
}

// --- Formats ---

QTextCursor TTXTextControl::FormatCursor() const {
    // When FFormatSelection is false, a fresh cursor selecting the whole document is returned, so
    // every format read and merge below acts on all of the text.
    if (FFormatSelection)
        return *FCursor;
    QTextCursor all(FDocument.get());
    all.select(QTextCursor::Document);
    return all;
}

QTextCharFormat TTXTextControl::SelectionCharFormat() const {
    return FormatCursor().charFormat();
}

void TTXTextControl::MergeSelectionCharFormat(const QTextCharFormat& format) {
    // In whole-document mode the format goes to all of the text. It is also merged at FCursor in
    // both modes, so the caret's position picks it up as well.
    if (!FFormatSelection)
        FormatCursor().mergeCharFormat(format);
    FCursor->mergeCharFormat(format);
    ContentChanged();
}

QTextBlockFormat TTXTextControl::SelectionBlockFormat() const {
    return FormatCursor().blockFormat();
}

void TTXTextControl::MergeSelectionBlockFormat(const QTextBlockFormat& format) {
    // The format is merged into every block the format cursor touches; unset properties leave the
    // blocks' own values.
    FormatCursor().mergeBlockFormat(format);
    ContentChanged();
}

QString TTXTextControl::FontName() const {
    const QString fallback = FDocument->defaultFont().family();
    // A mixed selection gives an empty string. A format without a family counts as the document's
    // default font family.
    return UniformValue<QString>(FormatCursor(),
                                 [&](const QTextCharFormat& format) {
                                     const QStringList families = format.fontFamilies().toStringList();
                                     return families.isEmpty() ? fallback : families.front();
                                 })
        .value_or(QString());
}

void TTXTextControl::SetFontName(const QString& name) {
    QTextCharFormat format;
    format.setFontFamilies({name});
    MergeSelectionCharFormat(format);
}

int16_t TTXTextControl::FontSize() const {
    const double fallback = FDocument->defaultFont().pointSizeF();
    // A mixed selection gives 0. Sizes are rounded, so 10.5 points reads as 11 and matches an
    // 11-point run.
    return UniformValue<int16_t>(FormatCursor(),
                                 [&](const QTextCharFormat& format) {
                                     const double points = format.hasProperty(QTextFormat::FontPointSize)
                                                               ? format.fontPointSize()
                                                               : fallback;
                                     return static_cast<int16_t>(std::lround(points));
                                 })
        .value_or(0);
}

void TTXTextControl::SetFontSize(int16_t points) {
    // Zero and negative sizes are ignored.
    if (points <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    MergeSelectionCharFormat(format);
}

TColor TTXTextControl::UniformColor(int property, TColor unset) const {
    // A format without the property counts as unset, which is black for the text and white for the
    // background. A mixed selection gives NoSingleColor.
    return UniformValue<TColor>(FormatCursor(),
                                [&](const QTextCharFormat& format) {
                                    return format.hasProperty(property)
                                               ? QColorToColor(format.brushProperty(property).color())
                                               : unset;
                                })
        .value_or(NoSingleColor);
}

TColor TTXTextControl::ForeColor() const {
    return UniformColor(QTextFormat::ForegroundBrush, clBlack);
}

void TTXTextControl::SetForeColor(TColor color) {
    QTextCharFormat format;
    format.setForeground(ColorToQColor(color));
    MergeSelectionCharFormat(format);
}

TColor TTXTextControl::TextBkColor() const {
    return UniformColor(QTextFormat::BackgroundBrush, clWhite);
}

void TTXTextControl::SetTextBkColor(TColor color) {
    QTextCharFormat format;
    format.setBackground(ColorToQColor(color));
    MergeSelectionCharFormat(format);
}

// --- Chain, ruler and button bar ---

void TTXTextControl::SetNextWindow(TTXTextControl* next) {
    if (next == FNextWindow)
        return;
    // The loop walks from next along its chain, and throws before any link changes if it meets
    // this control. For example, with A→B, calling B.SetNextWindow(A) walks A, then B, which is
    // this control, so it throws.
    for (const TTXTextControl* control = next; control != nullptr; control = control->FNextWindow)
        if (control == this)
            throw ETextControlError(SCircularTextFlow);
    // The old follower is released, and next is taken from any control that already precedes it,
    // so each control keeps at most one neighbour on each side.
    if (FNextWindow != nullptr)
        FNextWindow->FPreviousWindow = nullptr;
    if (next != nullptr && next->FPreviousWindow != nullptr)
        next->FPreviousWindow->FNextWindow = nullptr;
    FNextWindow = next;
    if (next == nullptr)
        return;
    next->FPreviousWindow = this;
    // Text is reflowed from this control into its new follower. Unlinking (next == nullptr)
    // returns before this step without a reflow.
    TTextChain::Reflow(*this, nullptr);
}

TTXRuler* TTXTextControl::RulerHandle() const {
    return FRuler;
}

TTXButtonBar* TTXTextControl::ButtonBarHandle() const {
    return FButtonBar;
}

template <typename Tool>
void TTXTextControl::AttachTool(QPointer<Tool> TTXTextControl::*slot, Tool* tool) {
    QPointer<Tool>& current = this->*slot;
    if (tool == current)
        return;
    if (current != nullptr)
        std::exchange(current, nullptr)->SetControl(nullptr);
    if (tool == nullptr)
        return;
    if (TTXTextControl* former = tool->Control())
        former->AttachTool(slot, static_cast<Tool*>(nullptr));
    current = tool;
    tool->SetControl(this);
}

void TTXTextControl::SetRulerHandle(TTXRuler* ruler) {
    AttachTool(&TTXTextControl::FRuler, ruler);
}

void TTXTextControl::SetButtonBarHandle(TTXButtonBar* bar) {
    AttachTool(&TTXTextControl::FButtonBar, bar);
}

// --- Content image ---

QByteArray TTXTextControl::SaveToMemory() const {
    TContentImage image;
    // The image holds the document's HTML and the flag that this control's last paragraph goes on
    // in the next control.
    image.Html = FDocument->toHtml();
    image.ContinuesInNext = FContinuesInNext;
    return image.Encode();
}

void TTXTextControl::CheckContent(const QByteArray& image) {
    // The image is decoded and read only to check it. A failure throws, and the current document
    // is not touched.
    ReadContent(TContentImage::Decode(image).Html);
}

void TTXTextControl::LoadFromMemory(const QByteArray& image) {
    // The new document is read completely before anything is replaced, so a throw leaves the old
    // content. The old cursor is destroyed before the old document it points into.
    const TContentImage content = TContentImage::Decode(image);
    std::unique_ptr<QTextDocument> doc = ReadContent(content.Html);
    FCursor = std::make_unique<QTextCursor>(doc.get());
    FDocument = std::move(doc);
    FContinuesInNext = content.ContinuesInNext;
    FScrollTop = 0;
    ContentChanged();
}

std::unique_ptr<QTextDocument> TTXTextControl::ReadContent(const QString& html) {
    std::unique_ptr<QTextDocument> doc = std::make_unique<TFrameDocument>();
    // The text is read with the frame's default font, as its sizes are
    // relative to it; the layout reading leaves out is made again after.
    TFrameLayout::Prepare(*doc);
    doc->setUndoRedoEnabled(false);
    TTextBounds::ReadHtml(*doc, html);
    // The length limit is checked after reading, and the new document is dropped if it is too
    // long.
    if (doc->characterCount() - 1 > MaxTextLength)
        throw ETextControlError(Format(STextTooLong, {MaxTextLength}));
    TFrameLayout::Prepare(*doc);
    return doc;
}

// --- Drawing ---

void TTXTextControl::PrintPage(int16_t page) {
    // Only page 1 is printed, and only when a print device is set.
    if (page != 1 || FPrintDevice == nullptr)
        return;
    TCanvas& canvas = *FPrintDevice;
    const double zoom = FPrintZoom / PercentScale;
    QPointF origin;
    double scaleX = 0;
    double scaleY = 0;
    // With FPrintOffset, the margins and the scale use the printer's own DPI; a one-inch margin
    // (UnitsPerInch) at 600 DPI puts the origin 600 pixels in. Otherwise the margins are converted
    // at the screen DPI and passed through the canvas's LPtoDP mapping, and the scale uses the
    // screen DPI.
    if (FPrintOffset) {
        origin = QPointF(MulDiv(FPageMarginL, canvas.PixelsPerInchX(), TFrameLayout::UnitsPerInch),
                         MulDiv(FPageMarginT, canvas.PixelsPerInchY(), TFrameLayout::UnitsPerInch));
        scaleX = canvas.PixelsPerInchX() * zoom / TFrameLayout::UnitsPerInch;
        scaleY = canvas.PixelsPerInchY() * zoom / TFrameLayout::UnitsPerInch;
    } else {
        const int32_t screen = logicalDpiX();
        const TPoint device = canvas.LPtoDP(TPoint{MulDiv(FPageMarginL, screen, TFrameLayout::UnitsPerInch),
                                                   MulDiv(FPageMarginT, screen, TFrameLayout::UnitsPerInch)});
        origin = QPointF(device.X, device.Y);
        scaleX = scaleY = screen * zoom / TFrameLayout::UnitsPerInch;
    }
    TFrameLayout::DrawPage(canvas.Painter(), Layout(), origin, scaleX, scaleY, LayoutPage(), FBackStyle == 1);
}

void TTXTextControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // BackStyle 1 is opaque white. Any other value leaves the parent showing through.
    if (FBackStyle == 1)
        painter.fillRect(rect(), Qt::white);
    const double scale = ScreenScale();
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // The clip is in layout units and starts at the scroll offset.
    context.clip = QRectF(0, FScrollTop, width() / scale, height() / scale);
    // The selection is shown while the control has focus, or at any time when FHideSelection is
    // off.
    if (FCursor->hasSelection() && (hasFocus() || !FHideSelection)) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = *FCursor;
        selection.format.setBackground(palette().color(QPalette::Highlight));
        selection.format.setForeground(palette().color(QPalette::HighlightedText));
        context.selections.append(selection);
    }
    painter.save();
    // Scaling comes before translating, so the scroll offset is applied in layout units.
    painter.scale(scale, scale);
    painter.translate(0, -FScrollTop);
    Layout().documentLayout()->draw(&painter, context);
    painter.restore();
    // The caret is drawn after restore, in widget pixels, one pixel wide.
    if (hasFocus()) {
        const QRectF caret = TFrameLayout::CaretRect(Layout(), FCursor->position());
        painter.fillRect(
            QRectF(caret.left() * scale, (caret.top() - FScrollTop) * scale, 1, caret.height() * scale),
            Qt::black);
    }
    if (FBorderStyle != 0) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// --- Editing ---

void TTXTextControl::keyPressEvent(QKeyEvent* event) {
    RunEventHandler(this, [&] {
        int key = event->key();
        if (OnKeyDown)
            OnKeyDown(this, key, event->modifiers());
        // A key of 0 is accepted without calling HandleKey.
        if (key == 0 || HandleKey(event))
            event->accept();
        else
            event->ignore();
    });
}

bool TTXTextControl::HandleKey(QKeyEvent* event) {
    // Shortcuts are tested before movement, editing keys and typed text, so Ctrl combinations
    // never insert characters.
    if (event->matches(QKeySequence::SelectAll)) {
        FCursor->select(QTextCursor::Document);
        SelectionChanged();
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return true;
    }
    if (event->matches(QKeySequence::Cut)) {
        // Cut copies the selection first, then removes it.
        Copy();
        FCursor->removeSelectedText();
        ContentChanged();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return true;
    }
    if (HandleMovement(event))
        return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        const bool forward = event->key() == Qt::Key_Delete;
        // At the start or end of the text, with nothing selected, Backspace and Delete work on the
        // neighbouring control instead.
        if (FCursor->hasSelection())
            FCursor->removeSelectedText();
        else if (forward ? FCursor->atEnd() : FCursor->atStart())
            DeleteAcross(forward);
        else if (forward)
            FCursor->deleteChar();
        else
            FCursor->deletePreviousChar();
        ContentChanged();
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        InsertTyped(QString(QChar::ParagraphSeparator));
        return true;
    case Qt::Key_Insert:
        // Insert is swallowed. Overwrite mode changes only through SetInsertionMode.
        return true;
    default:
        break;
    }
    const QString text = event->text();
    // Tab counts as typed text. Ctrl suppresses typing, so unmatched Ctrl combinations return
    // false.
    const bool typed = !text.isEmpty() && (text.front().isPrint() || text.front() == u'\t') &&
                       !event->modifiers().testFlag(Qt::ControlModifier);
    if (typed)
        InsertTyped(text);
    return typed;
}

bool TTXTextControl::HandleMovement(QKeyEvent* event) {
    const bool word = event->modifiers().testFlag(Qt::ControlModifier);
    QTextCursor::MoveOperation operation = QTextCursor::NoMove;
    switch (event->key()) {
    case Qt::Key_Left:
        operation = word ? QTextCursor::PreviousWord : QTextCursor::Left;
        break;
    case Qt::Key_Right:
        operation = word ? QTextCursor::NextWord : QTextCursor::Right;
        break;
    case Qt::Key_Up:
        operation = QTextCursor::Up;
        break;
    case Qt::Key_Down:
        operation = QTextCursor::Down;
        break;
    case Qt::Key_Home:
        operation = word ? QTextCursor::Start : QTextCursor::StartOfLine;
        break;
    case Qt::Key_End:
        operation = word ? QTextCursor::End : QTextCursor::EndOfLine;
        break;
    default:
        return false;
    }
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    const int before = FCursor->position();
    // Line-based moves such as Up and StartOfLine need the current layout.
    Layout();
    const bool moved =
        FCursor->movePosition(operation, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor) &&
        FCursor->position() != before;
    // Home and End moves never cross into a neighbour.
    const bool withinLine = operation == QTextCursor::StartOfLine || operation == QTextCursor::EndOfLine ||
                            operation == QTextCursor::Start || operation == QTextCursor::End;
    // At the edge of its text the caret goes on into the neighbouring control.
    if (!moved && !extend && !withinLine)
        MoveAcross(!MovesBack(operation), operation == QTextCursor::Left || operation == QTextCursor::Right);
    else
        SelectionChanged();
    return true;
}

void TTXTextControl::MoveAcross(bool forward, bool overCharacter) {
    TTXTextControl* target = forward ? FNextWindow.data() : FPreviousWindow.data();
    // Going forward is refused when the next control has no FReceivedFlow and an empty document.
    if (target == nullptr || (forward && !target->FReceivedFlow && target->FDocument->isEmpty()))
        return;
    int32_t position = 0;
    if (forward) {
        // The end here and the start there are one place inside a broken paragraph.
        position = overCharacter && FContinuesInNext ? 1 : 0;
    } else {
        // Going back, the caret lands one place before the end when the target continues. For
        // example, a target of length 20 gives position 19.
        position = target->TextLength() - (overCharacter && target->FContinuesInNext ? 1 : 0);
    }
    target->PlaceCaret(position, position, true);
}

void TTXTextControl::DeleteAcross(bool forward) {
    TTXTextControl* neighbour = forward ? FNextWindow.data() : FPreviousWindow.data();
    if (neighbour == nullptr)
        return;
    // before is always the earlier control of the pair, whichever direction the key goes.
    TTXTextControl& before = forward ? *this : *neighbour;
    TTXTextControl& after = forward ? *neighbour : *this;
    if (!before.FContinuesInNext) {
        // The paragraph break between the two goes: the paragraphs become one.
        before.FContinuesInNext = true;
        return;
    }
    // When the paragraph already spans both controls, one character is removed: the next control's
    // first character, or the previous control's last. The caller's ContentChanged then reflows
    // the chain.
    QTextCursor cursor(forward ? after.FDocument.get() : before.FDocument.get());
    if (forward) {
        cursor.deleteChar();
    } else {
        cursor.movePosition(QTextCursor::End);
        cursor.deletePreviousChar();
    }
}

bool TTXTextControl::AcceptsMore(const QString& text, int16_t& number, QString& description) const {
    // This check uses the same length arithmetic as SetSelText, but reports through the out
    // parameters instead of throwing.
    if (TextLength() - SelLength() + text.size() <= MaxTextLength)
        return true;
    number = ErrTextTooLong;
    description = Format(STextTooLong, {MaxTextLength});
    return false;
}

void TTXTextControl::ReportError(int16_t number, QString description) {
    bool cancelDisplay = false;
    if (OnError)
        OnError(this, number, description, cancelDisplay);
    // OnError can set cancelDisplay to stop the error from being passed on to
    // HandleEventException.
    if (!cancelDisplay)
        HandleEventException(this, ETextControlError(description));
}

void TTXTextControl::InsertTyped(const QString& text) {
    int16_t number = 0;
    QString description;
    if (!AcceptsMore(text, number, description)) {
        ReportError(number, description);
        return;
    }
    // In overwrite mode with no selection, as many characters as are typed are selected, but never
    // past the block's end, so the paragraph break survives. For example, two characters before
    // the end, typing "abc" replaces two.
    if ((FInsertionMode & imOverwrite) != 0 && !FCursor->hasSelection() &&
        text != QChar::ParagraphSeparator) {
        const int blockEnd = FCursor->block().position() + FCursor->block().length() - 1;
        FCursor->setPosition(std::min<int>(FCursor->position() + text.size(), blockEnd),
                             QTextCursor::KeepAnchor);
    }
    // A paragraph separator becomes a new block rather than a character in the text.
    if (text == QChar::ParagraphSeparator)
        FCursor->insertBlock();
    else
        FCursor->insertText(text);
    ContentChanged();
}

void TTXTextControl::Copy() const {
    if (!FCursor->hasSelection())
        return;
    auto mime = std::make_unique<QMimeData>();
    const QTextDocumentFragment selection = FCursor->selection();
    mime->setHtml(selection.toHtml());
    mime->setText(PlainOf(selection.toPlainText()));
    // The clipboard takes ownership of the mime data, so the unique_ptr gives it up.
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

void TTXTextControl::Paste() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (mime == nullptr || !(mime->hasHtml() || mime->hasText()))
        return;
    QTextDocumentFragment fragment;
    if (mime->hasHtml()) {
        // HTML is read into a prepared TFrameDocument through TTextBounds::ReadHtml, the same way
        // saved content is read.
        TFrameDocument pasted;
        TFrameLayout::Prepare(pasted);
        TTextBounds::ReadHtml(pasted, mime->html());
        fragment = QTextDocumentFragment(&pasted);
    } else {
        fragment = QTextDocumentFragment::fromPlainText(mime->text());
    }
    int16_t number = 0;
    QString description;
    // Pasted text is checked against the limit by its plain-text length.
    if (!AcceptsMore(fragment.toPlainText(), number, description)) {
        ReportError(number, description);
        return;
    }
    FCursor->insertFragment(fragment);
    ContentChanged();
}

bool TTXTextControl::focusNextPrevChild(bool) {
    // Returning false keeps Tab from moving focus, so Tab reaches keyPressEvent and is typed.
    return false;
}

void TTXTextControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    // Shift extends the selection from the old anchor.
    FCursor->setPosition(PositionAt(event->position().toPoint()),
                         extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    SelectionChanged();
}

void TTXTextControl::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton))
        return;
    FCursor->setPosition(PositionAt(event->position().toPoint()), QTextCursor::KeepAnchor);
    SelectionChanged();
}

void TTXTextControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    FCursor->setPosition(PositionAt(event->position().toPoint()));
    FCursor->select(QTextCursor::WordUnderCursor);
    SelectionChanged();
}

void TTXTextControl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // CaretControl compares chain members with FLastFocused, so it can still pick a member after
    // focus leaves the chain.
    FLastFocused = this;
    SelectionChanged();
}

void TTXTextControl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void TTXTextControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a page that follows the widget's size needs a new layout.
    if (FPageSize.cx <= 0 || FPageSize.cy <= 0)
        ContentChanged();
}

// --- After changes ---

void TTXTextControl::PlaceCaret(int32_t position, int32_t anchor, bool takeFocus) {
    const int32_t end = TextLength();
    // The anchor is set first, then the position with KeepAnchor. Both are clamped to the text.
    FCursor->setPosition(std::clamp(anchor, 0, end));
    FCursor->setPosition(std::clamp(position, 0, end), QTextCursor::KeepAnchor);
    if (takeFocus && !hasFocus())
        setFocus(Qt::OtherFocusReason);
    SelectionChanged();
}

void TTXTextControl::ContentChanged() {
    // The layout comes first, so the reflow sees current lines. The reflow runs only for linked
    // controls.
    Layout();
    if (FNextWindow != nullptr || FPreviousWindow != nullptr)
        TTextChain::Reflow(*this, this);
    SelectionChanged();
}

TTXTextControl& TTXTextControl::FirstInChain() {
    TTXTextControl* first = this;
    while (first->FPreviousWindow != nullptr)
        first = first->FPreviousWindow;
    return *first;
}

TTXTextControl& TTXTextControl::CaretControl() {
    // The first member in chain order that has focus or is FLastFocused is returned; otherwise
    // this control.
    for (TTXTextControl* member = &FirstInChain(); member != nullptr; member = member->FNextWindow)
        if (member->hasFocus() || member == FLastFocused)
            return *member;
    return *this;
}

void TTXTextControl::SelectionChanged() {
    ScrollToCaret();
    update();
    // Every member's tools are refreshed, because a tool attached to any member shows the chain's
    // caret control.
    for (TTXTextControl* member = &FirstInChain(); member != nullptr; member = member->FNextWindow) {
        if (member->FRuler != nullptr)
            member->FRuler->ControlChanged();
        if (member->FButtonBar != nullptr)
            member->FButtonBar->ControlChanged();
    }
}

void TTXTextControl::ScrollToCaret() {
    // FScrollTop is in layout units. For example, with 1000 units visible and a document 3000
    // high, hidden is 2000. A caret bottom at 1500 with scroll 0 moves the scroll to 500, and the
    // result is clamped to [0, 2000].
    const QTextDocument& doc = Layout();
    const double visible = height() / ScreenScale();
    const double hidden = doc.documentLayout()->documentSize().height() - visible;
    // A zero-height widget, or a document that fits, is shown from the top.
    if (height() <= 0 || hidden <= 0) {
        FScrollTop = 0;
        return;
    }
    const QRectF caret = TFrameLayout::CaretRect(doc, FCursor->position());
    if (caret.bottom() > FScrollTop + visible)
        FScrollTop = caret.bottom() - visible;
    if (caret.top() < FScrollTop)
        FScrollTop = caret.top();
    FScrollTop = std::clamp(FScrollTop, 0.0, hidden);
}
