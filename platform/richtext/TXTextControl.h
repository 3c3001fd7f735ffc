#pragma once

#include "platform/gdi/TextSize.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <functional>
#include <memory>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTextCharFormat;
class QTextBlockFormat;
class QTextCursor;
class QTextDocument;
class TCanvas;
class TTXButtonBar;
class TTXRuler;

// The rich-text control of the text frames: formatted text edited in place,
// drawn page by page onto a canvas, kept as a memory image, and chained: a
// control given a next window flows the text that does not fit its page on into
// that control, and takes it back when there is room again.
//
// Units: positions count characters, one for each paragraph break (the same
// positions as in PlainText); margins are twips; the page a control lays its
// text out on is its own size at its zoom factor, in twips (or the page size
// given), laid out at a fixed resolution so that the line breaks are the same at
// every zoom and on every device.
class TTXTextControl : public QWidget {
    Q_OBJECT
public:
    // Insertion modes (InsertionMode).
    static constexpr uint32_t imInsert = 4;
    static constexpr uint32_t imOverwrite = 8192;
    // The colour of a selection that has more than one.
    static constexpr TColor NoSingleColor = static_cast<TColor>(0x80000000u);
    // The most characters a control holds.
    static constexpr int32_t MaxTextLength = 1000000;
    // The error number of a refused edit (OnError).
    static constexpr int16_t ErrTextTooLong = 1;

    explicit TTXTextControl(QWidget* parent = nullptr);
    ~TTXTextControl() override;

    // Fonts, sizes and colours apply to the selection when set, else to the whole text.
    bool FormatSelection() const { return FFormatSelection; }
    void SetFormatSelection(bool value) { FFormatSelection = value; }
    // 0 no border, 1 a single line.
    int16_t BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(int16_t value);
    // 1 opaque (white paper), 0 transparent: what is under the control shows.
    int16_t BackStyle() const { return FBackStyle; }
    void SetBackStyle(int16_t value);
    // The font of the selection; empty and 0 where the selection has several.
    QString FontName() const;
    void SetFontName(const QString& name);
    int16_t FontSize() const;
    void SetFontSize(int16_t points);
    // Text colour and text background colour of the selection (NoSingleColor where
    // it has several; a background of NoSingleColor is none).
    TColor ForeColor() const;
    void SetForeColor(TColor color);
    TColor TextBkColor() const;
    void SetTextBkColor(TColor color);
    // The plain text; setting it replaces the content with unformatted text.
    QString Text() const;
    void SetText(const QString& text);
    // True: the selection is shown only while the control has the focus.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    int32_t SelStart() const;
    void SetSelStart(int32_t start);
    int32_t SelLength() const;
    void SetSelLength(int32_t length);
    QString SelText() const;
    // Replaces the selection (types the text at the caret) in the caret's format.
    void SetSelText(const QString& text);

    // Where PrintPage puts the page: twips from the device's origin (printer
    // mode) or from the logical origin of the canvas (screen mode).
    int32_t PageMarginL() const { return FPageMarginL; }
    void SetPageMarginL(int32_t twips) { FPageMarginL = twips; }
    int32_t PageMarginT() const { return FPageMarginT; }
    void SetPageMarginT(int32_t twips) { FPageMarginT = twips; }
    int32_t PageMarginR() const { return FPageMarginR; }
    void SetPageMarginR(int32_t twips) { FPageMarginR = twips; }
    int32_t PageMarginB() const { return FPageMarginB; }
    void SetPageMarginB(int32_t twips) { FPageMarginB = twips; }
    // The canvas PrintPage draws on (not owned; null for none).
    TCanvas* PrintDevice() const { return FPrintDevice; }
    void SetPrintDevice(TCanvas* canvas) { FPrintDevice = canvas; }
    // True: printer mode, margins and drawing in the device's pixels; False: screen
    // mode, margins in screen pixels of the canvas's logical space.
    bool PrintOffset() const { return FPrintOffset; }
    void SetPrintOffset(bool value) { FPrintOffset = value; }
    // The control's own zoom percent on the screen.
    int16_t ZoomFactor() const { return FZoomFactor; }
    void SetZoomFactor(int16_t percent);
    // The scale percent of PrintPage's drawing.
    int16_t PrintZoom() const { return FPrintZoom; }
    void SetPrintZoom(int16_t percent) { FPrintZoom = percent; }
    // Draws page 1 (the lines that fit the control's page) on PrintDevice; other
    // pages draw nothing. Nothing without a device.
    void PrintPage(int16_t page);

    // The page the text is laid out on, twips. An empty size (the default)
    // follows the control's size at its zoom factor.
    TSize PageSize() const;
    void SetPageSize(TSize twips);

    // The ruler and button bar attached to the control (null: none). Each serves
    // one control at a time: attaching it here detaches it from its former one.
    TTXRuler* RulerHandle() const;
    void SetRulerHandle(TTXRuler* ruler);
    TTXButtonBar* ButtonBarHandle() const;
    void SetButtonBarHandle(TTXButtonBar* bar);
    // The control the text that does not fit flows on into (null ends the flow).
    // A control has at most one control flowing into it; linking a second one
    // unlinks the first. Raises ETextControlError when the chain would close
    // into a circle.
    TTXTextControl* NextWindow() const { return FNextWindow; }
    void SetNextWindow(TTXTextControl* next);
    TTXTextControl* PreviousWindow() const { return FPreviousWindow; }

    // The content as a memory image (TContentImage), and loading one: it replaces
    // the content; a damaged image, or text beyond what a frame holds or lays
    // out (TTextBounds), raises ETextControlError and leaves the content as it
    // was. CheckContent raises what LoadFromMemory would.
    QByteArray SaveToMemory() const;
    void LoadFromMemory(const QByteArray& image);
    static void CheckContent(const QByteArray& image);

    // The text of each line of page 1, as laid out.
    QStringList PageLines() const;

    // The formatted text of a content image's HTML read into a document of its
    // own, prepared for the frame layout (TFrameLayout), bounded: raises
    // ETextControlError for more than a frame holds. The document of a frame
    // drawn without a control is read this way, as the control's own is.
    static std::unique_ptr<QTextDocument> ReadContent(const QString& html);

    // imInsert or imOverwrite: what typing does to the character after the caret.
    uint32_t InsertionMode() const { return FInsertionMode; }
    void SetInsertionMode(uint32_t mode);
    // The length of PlainText, and the text with "\n" for each paragraph break.
    int32_t TextLength() const;
    QString PlainText() const;

    // Errors of the control's own work during editing (a refused edit): number,
    // description; a handler setting cancelDisplay keeps the control from passing
    // the error on to the application's exception handler.
    std::function<void(TTXTextControl* sender, int16_t number, QString& description, bool& cancelDisplay)>
        OnError;
    // Every key before the control handles it; setting key to 0 consumes it. Qt
    // still uses the control when the handler returns: a command that frees the
    // control (deleting its frame) is to run after the event (a queued call).
    std::function<void(TTXTextControl* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;

protected:
    // Tab is typed into the text, not used to move the focus.
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TTextChain;
    friend class TTXRuler;
    friend class TTXButtonBar;

    // The layout page in twips.
    QSizeF LayoutPage() const;
    // The document, laid out at the width of the page.
    QTextDocument& Layout() const;
    // Screen pixels per twip at the control's zoom.
    double ScreenScale() const;
    QPointF ToLayout(QPoint widgetPoint) const;
    int32_t PositionAt(QPoint widgetPoint) const;

    // The cursor formats apply through: the selection, or all of the text when
    // FormatSelection is off.
    QTextCursor FormatCursor() const;
    QTextCharFormat SelectionCharFormat() const;
    // The colour of a brush property over the selection (unset where the text
    // has none).
    TColor UniformColor(int property, TColor unset) const;
    void MergeSelectionCharFormat(const QTextCharFormat& format);
    QTextBlockFormat SelectionBlockFormat() const;
    void MergeSelectionBlockFormat(const QTextBlockFormat& format);

    // Editing.
    bool HandleKey(QKeyEvent* event);
    bool HandleMovement(QKeyEvent* event);
    // Moves the caret into the next or previous control of the chain (nothing at
    // the chain's ends or where no text flows on).
    void MoveAcross(bool forward, bool overCharacter);
    void DeleteAcross(bool forward);
    void InsertTyped(const QString& text);
    bool AcceptsMore(const QString& text, int16_t& number, QString& description) const;
    void ReportError(int16_t number, QString description);
    void Paste();
    void Copy() const;

    TTXTextControl& FirstInChain();
    // The control of this one's chain that has the caret (the focus, or had it
    // last), else this one: the ruler and button bar of a chain serve it.
    TTXTextControl& CaretControl();
    // Takes the caret (and the focus with takeFocus); the chain moves it between
    // controls. Positions beyond the text are taken as its end.
    void PlaceCaret(int32_t position, int32_t anchor, bool takeFocus);
    void ContentChanged();
    void SelectionChanged();
    void ScrollToCaret();
    void DetachFromChain();
    // Attaches a ruler or button bar (null: detaches the one there is), taking it
    // from the control it served.
    template <typename Tool>
    void AttachTool(QPointer<Tool> TTXTextControl::*slot, Tool* tool);

    std::unique_ptr<QTextDocument> FDocument;
    std::unique_ptr<QTextCursor> FCursor;
    // The last paragraph goes on in the next control (the flow broke it inside).
    bool FContinuesInNext = false;
    // The flow put text here (an empty paragraph counts), so the control is part
    // of the chain's text even when its document looks empty.
    bool FReceivedFlow = false;
    bool FFormatSelection = false;
    int16_t FBorderStyle = 1;
    int16_t FBackStyle = 1;
    bool FHideSelection = true;
    int32_t FPageMarginL = 0;
    int32_t FPageMarginT = 0;
    int32_t FPageMarginR = 0;
    int32_t FPageMarginB = 0;
    TCanvas* FPrintDevice = nullptr;
    bool FPrintOffset = false;
    int16_t FZoomFactor = 100;
    int16_t FPrintZoom = 100;
    TSize FPageSize;
    uint32_t FInsertionMode = imInsert;
    QPointer<TTXRuler> FRuler;
    QPointer<TTXButtonBar> FButtonBar;
    QPointer<TTXTextControl> FNextWindow;
    QPointer<TTXTextControl> FPreviousWindow;
    // Twips of the text scrolled out above the control (caret kept in view).
    double FScrollTop = 0;
    // The text control that had the focus last.
    static inline QPointer<TTXTextControl> FLastFocused;
};
