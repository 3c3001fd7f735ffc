#pragma once

#include "carddoc/LinkedFrame.h"
#include "carddoc/objects/RichTextContent.h"
#include "carddoc/objects/TextControlObject.h"
#include "carddoc/painters/RichTextPainter.h"

#include <cstdint>
#include <functional>
#include <vector>

#include <QByteArray>
#include <QSizeF>
#include <QString>

class TFocusTextControl;

inline constexpr const char* SRichTextClassName = "TRichTextObject";
inline constexpr const char* STextControlError = "Text control error: %s";
// Told after reading a document with a frame whose text cannot be shown.
inline constexpr const char* SForeignFrameContent =
    "A text frame in %s holds text written by another program. The frame is shown empty; its text is kept "
    "and saved back unchanged.";
inline constexpr const char* SUnreadableFrameContent =
    "A text frame in %s cannot be shown: %s The frame is shown empty; its text is kept and saved back "
    "unchanged.";

// A frame of formatted text edited in place. Frames are chained: the text that
// does not fit one frame flows on into its next frame, on any panel or page.
// The content is a value of the frame (TRichTextContent): read, stored, drawn
// and printed without any control. A text control is made only while the frame
// is edited: selecting one frame of a chain makes and shows the controls of the
// whole chain, fed from their frames and linked (the text flows between them),
// and the editor gives the frame's control its tools (TTextFrameEditing); each control
// writes its text back into its frame whenever the frame's content is needed
// (drawing, storing, copying) and when it goes (editing ends, or its canvas
// frees it).
//
// Content the control cannot take (written by another program, or damaged) is
// kept as read: the frame shows empty and its bytes are written back unchanged
// until text is typed into it.
//
// The links are not owned. A frame leaving its chain (freed) joins its
// neighbours. The links read from the frame's own record (files of the first
// page-less format) are only noted; the card makes them links once the whole
// card is read (TLinkedFrame::RecordPrevFrame).
class TRichTextObject : public TTextControlObject, public TLinkedFrame {
    STORED_CLASS(TRichTextObject)
public:
    static constexpr uint16_t ClassVersion = 2;

    TRichTextObject(bool centerH, bool centerV, bool transparent);
    ~TRichTextObject() override;

    // With the main window's text defaults.
    std::unique_ptr<TCardObject> CreateDefault() const override;
    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);
    // The content as it would be stored now: the control's while the frame is
    // edited, else the frame's own.
    QByteArray ContentImage() const;
    // The text of the content, "\n" for each paragraph break.
    QString CurrentText() const;
    // The page the text is laid out on: the frame's size in twips, the same at
    // every zoom, so that the lines break alike everywhere.
    QSizeF PageSize() const;
    // What the painter is given to draw the frame on canvas.
    TRichTextPainter::TFrame PaintedFrame(const TCanvas& canvas) const;
    // The control's text goes into the frame's content (nothing without a control).
    void WriteBackContent();
    // The control is going (freed by its canvas, or by the frame): its text is
    // written back first.
    void ControlGoing(TFocusTextControl& control);
    // A control left hidden once an edit or walk is done goes, its text written
    // back.
    void EndEditing();
    // The content is one the control could not take; it is kept as read.
    bool KeepsUnreadableContent() const { return FUnreadable; }
    // The control, made on first use.
    TFocusTextControl* GetTextControl();
    // Types text at the caret, in the font given where the caret's text has one.
    void InsertText(const QString& text, const QString& fontName, int16_t fontSize);
    // Dictated text replaces the selection, in the caret's font.
    bool InsertText(const QString& text) override;
    // The properties dialog's OK: the centring and the background, then the
    // window repaints the frame where it now stands.
    void ApplyProperties(bool centerH, bool centerV, bool transparent);

    // TLinkedFrame.
    TLinkedFrame* PrevFrame() const override;
    TLinkedFrame* NextFrame() const override;
    void SetPrevFrame(TLinkedFrame* frame) override;
    void SetNextFrame(TLinkedFrame* frame) override;
    TLinkedFrame* RecordPrevFrame() const override;
    TLinkedFrame* RecordNextFrame() const override;
    TRichTextObject* Prev() const { return FPrevFrame; }
    TRichTextObject* Next() const { return FNextFrame; }
    // The frames of the chain, first to last.
    std::vector<TRichTextObject*> ChainMembers() const;

    void SetActive(bool active) override;
    void SetBounds(const TRect& r) override;
    void SetZoom(int percent) override;
    bool HasText() const override { return true; }
    std::optional<QString> DisplayText() const override;
    bool EditProperties() override;
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override;
    void BeginEdit() override;
    QString GetTypeName() const override { return QStringLiteral("Text"); }
    void SpellReplaceWord(TSpellWalk& walk, const QString& newWord) override;
    void SpellEnd(TSpellWalk& walk) override;
    void SpellBegin(TSpellWalk& walk, QString& word) override;
    void SpellNextWord(TSpellWalk& walk, QString& word) override;
    void SpellShowWord() override;
    // A text frame's content keeps every letter.
    QString TypedTextRefusal(const QString&) const override { return QString(); }

    // The handler of the control's keys: Ctrl+Delete is the editor's
    // (TTextFrameEditing::DeleteKeyPressed), no text is deleted.
    void ControlKeyDown(int& key, Qt::KeyboardModifiers shift);

protected:
    std::unique_ptr<QWidget> CreateControl() const override;
    void SetupControl() override;
    void AfterCreateControl() override;
    void BeforeFreeControl() override;

private:
    // Shows or hides the chain's controls, linked while shown; the ruler and
    // button bar go to this frame's control. Hiding stops dictation only when
    // asked (a hiding that is part of other work leaves it running).
    void ActivateChain(bool active, bool stopDictation);
    void ShowInChain(bool active);
    // A shown control of a frame whose panel the window does not show is moved
    // out of sight.
    void KeepOutOfSight();
    // Deactivates and activates again a shown frame, so that its chain is linked
    // anew.
    void Reactivate(const std::function<void()>& change);
    // The layout page of the control (PageSize).
    void UpdatePageSize();
    // Runs edit on the control, made for it when the frame is not edited.
    void EditContent(const std::function<void(TFocusTextControl&)>& edit);
    // Classifies the content read: ours, or kept as read with a message to the
    // reader of the document.
    void CheckContentRead(TStorage& storage);

    TRichTextContent FContent;
    bool FUnreadable = false;
    // The content was drawn (and taken as laid out).
    bool FLaidOut = false;
    // The selection of the last control, for the next.
    int32_t FSelStart = 0;
    int32_t FSelLength = 0;
    TRichTextObject* FNextFrame = nullptr;
    TRichTextObject* FPrevFrame = nullptr;
    // The links of the record, for the card to check and adopt; never followed
    // by the frame itself.
    TRichTextObject* FRecordNext = nullptr;
    TRichTextObject* FRecordPrev = nullptr;
    bool FTransparent = false;
    // The word of the spelling walk found last, for SpellShowWord.
    int32_t FSpellWordStart = 0;
    int32_t FSpellWordLength = 0;
};
