#include "carddoc/objects/RichTextObject.h"

#include "carddoc/Card.h"
#include "carddoc/CardFile.h"
#include "carddoc/CardPanel.h"
#include "carddoc/Hundredths.h"
#include "carddoc/MainFormServices.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/PropertiesEditors.h"
#include "carddoc/SpellWalk.h"
#include "carddoc/controls/FocusTextControl.h"
#include "carddoc/objects/TextFrameEditing.h"
#include "foundation/storage/Storage.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"
#include "platform/richtext/ContentImage.h"
#include "platform/richtext/TextControlErrors.h"
#include "platform/rtl/Format.h"

#include <cstdlib>
#include <unordered_set>

#include <QFileInfo>
#include <QPointer>

DEFINE_STORED_CLASS(TRichTextObject, TTextControlObject)

namespace {

// The version from which the record holds the links, and the background.
constexpr uint16_t RichTextLinksVersion = 1;
constexpr uint16_t RichTextTransparentVersion = 2;
constexpr int16_t OpaqueBack = 1;
constexpr int16_t TransparentBack = 0;
constexpr int32_t TwipsPerHundredth = 1440 / 100;
// How far beyond the canvas's top-left a control out of sight is put (pixels).
constexpr int OutOfSightMargin = 1000;

// A neighbour written as a reference only when it stands in the same card: the
// file holds no other objects.
// Editing of the control's frame ended: its text is in the frame, and the
// control goes once the event in hand is handled. It may be that event's own
// receiver (the caret moved on into another frame's control, and the window
// followed), and editing may start again meanwhile: then it stays.
void ReleaseWhenHandled(TFocusTextControl& control) {
    QPointer<TFocusTextControl> going(&control);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [going] {
            if (going && going->Owner())
                going->Owner()->EndEditing();
        },
        Qt::QueuedConnection);
}

const TStored* LinkToStore(const TRichTextObject& frame, const TRichTextObject* neighbour) {
    return neighbour && frame.GetCard() && neighbour->GetCard() == frame.GetCard() ? neighbour : nullptr;
}

QString DocumentName(const TStorage& storage) {
    return QFileInfo(storage.FileName()).fileName();
}

} // namespace

TRichTextObject::TRichTextObject(bool centerH, bool centerV, bool transparent)
    : TTextControlObject(centerH, centerV), FTransparent(transparent) {}

TRichTextObject::~TRichTextObject() {
    if (TTextFrameEditing* editing = TextFrameEditing()) {
        if (IsControlVisible() && GetCardForm())
            editing->EditingStopped(false);
        editing->FrameGoing(*this);
    }
    // The chain closes around the frame.
    if (FNextFrame)
        FNextFrame->FPrevFrame = FPrevFrame;
    if (FPrevFrame)
        FPrevFrame->FNextFrame = FNextFrame;
    FreeControl();
}

std::unique_ptr<TCardObject> TRichTextObject::CreateDefault() const {
    const TTextDefaults defaults = MainForm ? MainForm->Defaults().Text : TTextDefaults{};
    return std::make_unique<TRichTextObject>(defaults.CenterHorizontally, defaults.CenterVertically,
                                             defaults.Transparent);
}

void TRichTextObject::AssignTo(TStored& dest) const {
    TCardObject::AssignTo(dest);
    auto* target = dynamic_cast<TRichTextObject*>(&dest);
    if (!target)
        return;
    target->FTransparent = FTransparent;
    // The copy is a chain of its own.
    const QByteArray content = ContentImage();
    target->FUnreadable = FUnreadable && content == FContent.Image();
    target->FContent.SetImage(content);
    auto* control = static_cast<TFocusTextControl*>(target->Control());
    if (control && !target->FUnreadable && !content.isEmpty())
        control->LoadFromMemory(content);
}

// ---- Storage ----

void TRichTextObject::Store(TStorage& storage) const {
    TCardObject::Store(storage);
    storage.SetClassVersion(SRichTextClassName, ClassVersion);
    const QByteArray content = ContentImage();
    storage.WriteBlock(content);
    storage.WriteLongint(int32_t(content.size()));
    storage.WriteReference(LinkToStore(*this, FNextFrame));
    storage.WriteReference(LinkToStore(*this, FPrevFrame));
    storage.WriteBoolean(FTransparent);
}

void TRichTextObject::Load(TStorage& storage) {
    TCardObject::Load(storage);
    const uint16_t version = storage.GetClassVersion(SRichTextClassName);
    if (version > ClassVersion)
        TStorage::RaiseInvalidFormat();
    const QByteArray content = storage.ReadBlock();
    // The size stands beside the block; a record whose two differ is damaged.
    if (storage.ReadLongint() != content.size())
        TStorage::RaiseInvalidFormat();
    FContent.SetImage(content);
    if (version >= RichTextLinksVersion) {
        FRecordNext = storage.ReadReferenceAs<TRichTextObject>();
        FRecordPrev = storage.ReadReferenceAs<TRichTextObject>();
    }
    FTransparent = version >= RichTextTransparentVersion && storage.ReadBoolean();
    CheckContentRead(storage);
}

void TRichTextObject::CheckContentRead(TStorage& storage) {
    FUnreadable = false;
    if (FContent.IsEmpty())
        return;
    QString message;
    try {
        TFocusTextControl::CheckContent(FContent.Image());
        return;
    } catch (const ETextControlError& e) {
        message = TContentImage::IsContentImage(FContent.Image())
                      ? Format(SUnreadableFrameContent, {DocumentName(storage), e.Message()})
                      : Format(SForeignFrameContent, {DocumentName(storage)});
    }
    FUnreadable = true;
    if (auto* context = dynamic_cast<TCardLoadContext*>(storage.Context()))
        context->Report.Messages.append(message);
}

QByteArray TRichTextObject::ContentImage() const {
    const auto* control = static_cast<const TFocusTextControl*>(Control());
    // Content kept as read goes back as it came until text is typed in.
    if (!control || (FUnreadable && control->TextLength() == 0))
        return FContent.Image();
    return control->SaveToMemory();
}

void TRichTextObject::WriteBackContent() {
    if (!Control())
        return;
    const auto* control = static_cast<const TFocusTextControl*>(Control());
    const QByteArray content = ContentImage();
    // Text typed into a frame whose content was kept as read replaces it.
    if (content != FContent.Image())
        FUnreadable = false;
    FContent.SetImage(content);
    // The next control takes up editing where this one leaves it.
    FSelStart = control->SelStart();
    FSelLength = control->SelLength();
}

void TRichTextObject::ControlGoing(TFocusTextControl& control) {
    if (Control() == &control)
        WriteBackContent();
}

void TRichTextObject::BeforeFreeControl() {
    WriteBackContent();
    static_cast<TFocusTextControl*>(Control())->SetOwner(nullptr);
}

void TRichTextObject::EndEditing() {
    if (Control() && !IsControlVisible())
        FreeControl();
}

void TRichTextObject::EditContent(const std::function<void(TFocusTextControl&)>& edit) {
    edit(*GetTextControl());
    // An edit made without the frame being edited leaves no control behind.
    EndEditing();
}

QString TRichTextObject::CurrentText() const {
    if (const auto* control = static_cast<const TFocusTextControl*>(Control()))
        return control->Text();
    return FUnreadable ? QString() : FContent.PlainText();
}

// ---- The control ----

std::unique_ptr<QWidget> TRichTextObject::CreateControl() const {
    return std::make_unique<TFocusTextControl>();
}

TFocusTextControl* TRichTextObject::GetTextControl() {
    return static_cast<TFocusTextControl*>(GetControl());
}

void TRichTextObject::SetupControl() {
    auto* control = static_cast<TFocusTextControl*>(Control());
    control->raise();
    control->SetOwner(this);
    control->SetBorderStyle(0);
    control->SetFormatSelection(true);
    control->OnError = [](TTXTextControl*, int16_t, QString& description, bool&) {
        description = Format(STextControlError, {description});
    };
    control->OnKeyDown = [this](TTXTextControl*, int& key, Qt::KeyboardModifiers shift) {
        ControlKeyDown(key, shift);
    };
    control->SetBackStyle(FTransparent ? TransparentBack : OpaqueBack);
    UpdatePageSize();
}

void TRichTextObject::AfterCreateControl() {
    if (FContent.IsEmpty() || FUnreadable)
        return;
    try {
        TFocusTextControl* control = GetTextControl();
        control->LoadFromMemory(FContent.Image());
        control->SetSelStart(FSelStart);
        control->SetSelLength(FSelLength);
    } catch (const ETextControlError&) {
        // More text than a frame holds: kept as read, like content of another
        // program.
        FUnreadable = true;
    }
}

QSizeF TRichTextObject::PageSize() const {
    const TRect r = Bounds();
    return QSizeF(std::abs(r.Width()) * TwipsPerHundredth, std::abs(r.Height()) * TwipsPerHundredth);
}

void TRichTextObject::UpdatePageSize() {
    auto* control = static_cast<TFocusTextControl*>(Control());
    if (!control)
        return;
    const QSizeF page = PageSize();
    control->SetPageSize(TSize{int32_t(page.width()), int32_t(page.height())});
}

void TRichTextObject::SetBounds(const TRect& r) {
    TTextControlObject::SetBounds(r);
    UpdatePageSize();
}

void TRichTextObject::SetTransparent(bool transparent) {
    if (transparent == FTransparent)
        return;
    FTransparent = transparent;
    // A shown frame is opaque while edited; it takes the new background when
    // it is hidden.
    auto* control = static_cast<TFocusTextControl*>(Control());
    if (control && !IsControlVisible())
        control->SetBackStyle(transparent ? TransparentBack : OpaqueBack);
}

void TRichTextObject::InsertText(const QString& text, const QString& fontName, int16_t fontSize) {
    EditContent([&](TFocusTextControl& control) {
        if (!control.FontName().isEmpty())
            control.SetFontName(fontName);
        if (control.FontSize() != 0)
            control.SetFontSize(fontSize);
        control.SetSelText(text);
    });
}

bool TRichTextObject::InsertText(const QString& text) {
    EditContent([&](TFocusTextControl& control) { control.SetSelText(text); });
    return true;
}

void TRichTextObject::ApplyProperties(bool centerH, bool centerV, bool transparent) {
    if (QWidget* control = Control()) {
        // The control lays its text out again.
        const QRect bounds = control->geometry();
        control->setGeometry(bounds.adjusted(0, 0, 1, 1));
        control->setGeometry(bounds);
    }
    CenterH = centerH;
    CenterV = centerV;
    SetTransparent(transparent);
    TCardFormServices* form = MainForm ? MainForm->ActiveCardForm() : nullptr;
    if (form)
        form->InvalidateObject(this);
    Realign();
    if (form)
        form->InvalidateObject(this);
    if (TCard* card = GetCard())
        card->SetModified(true);
}

bool TRichTextObject::EditProperties() {
    return EditObjectProperties(*this);
}

std::optional<QString> TRichTextObject::DisplayText() const {
    return CurrentText();
}

// ---- The chain ----

TLinkedFrame* TRichTextObject::PrevFrame() const {
    return FPrevFrame;
}

TLinkedFrame* TRichTextObject::NextFrame() const {
    return FNextFrame;
}

TLinkedFrame* TRichTextObject::RecordPrevFrame() const {
    return FRecordPrev;
}

TLinkedFrame* TRichTextObject::RecordNextFrame() const {
    return FRecordNext;
}

void TRichTextObject::Reactivate(const std::function<void()>& change) {
    const bool shown = IsControlVisible();
    if (shown)
        ActivateChain(false, false);
    change();
    if (shown)
        ActivateChain(true, false);
}

void TRichTextObject::SetNextFrame(TLinkedFrame* frame) {
    auto* next = dynamic_cast<TRichTextObject*>(frame);
    if (next == FNextFrame)
        return;
    Reactivate([this, next] {
        FNextFrame = next;
        if (auto* control = static_cast<TFocusTextControl*>(Control()))
            control->SetNextWindow(nullptr);
    });
}

void TRichTextObject::SetPrevFrame(TLinkedFrame* frame) {
    auto* prev = dynamic_cast<TRichTextObject*>(frame);
    if (prev == FPrevFrame)
        return;
    Reactivate([this, prev] { FPrevFrame = prev; });
}

std::vector<TRichTextObject*> TRichTextObject::ChainMembers() const {
    // A chain has no circle (the card breaks those of a damaged file); the set
    // keeps the walks finite whatever happens.
    std::unordered_set<const TRichTextObject*> seen{this};
    const TRichTextObject* first = this;
    while (first->FPrevFrame && seen.insert(first->FPrevFrame).second)
        first = first->FPrevFrame;
    std::vector<TRichTextObject*> members;
    seen.clear();
    for (auto* frame = const_cast<TRichTextObject*>(first); frame && seen.insert(frame).second;
         frame = frame->FNextFrame)
        members.push_back(frame);
    return members;
}

void TRichTextObject::SetActive(bool active) {
    ActivateChain(active, true);
}

void TRichTextObject::ActivateChain(bool active, bool stopDictation) {
    const bool wasShown = IsControlVisible();
    const std::vector<TRichTextObject*> members = ChainMembers();
    for (auto frame = members.rbegin(); frame != members.rend(); ++frame)
        (*frame)->ShowInChain(active);
    // A card without a window has no tools to hand over; hiding a chain that
    // was not shown leaves the tools to the frame being edited.
    TTextFrameEditing* editing = TextFrameEditing();
    if (!editing || !GetCardForm() || (!active && !wasShown))
        return;
    if (active)
        editing->EditingStarted(*GetTextControl());
    else
        editing->EditingStopped(stopDictation);
}

void TRichTextObject::ShowInChain(bool active) {
    // Hiding makes no control.
    if (!active && !Control())
        return;
    TFocusTextControl* control = GetTextControl();
    if (!active)
        control->SetNextWindow(nullptr);
    TTextControlObject::SetActive(active);
    KeepOutOfSight();
    if (active && FNextFrame)
        control->SetNextWindow(FNextFrame->GetTextControl());
    control->SetBackStyle(active || !FTransparent ? OpaqueBack : TransparentBack);
    if (!active) {
        WriteBackContent();
        ReleaseWhenHandled(*control);
    }
}

void TRichTextObject::KeepOutOfSight() {
    QWidget* control = Control();
    const TCardFormServices* form = GetCardForm();
    const TCardPanel* panel = GetPanel();
    if (!control || control->isHidden() || !form || ControlCanvas() != form->PageCanvas() || !panel ||
        panel->Shown)
        return;
    // A frame of a panel the window does not show keeps its control shown, so
    // that the caret can go on into it (the window then follows), but where
    // nothing of it is seen.
    control->move(-control->width() - OutOfSightMargin, -control->height() - OutOfSightMargin);
}

void TRichTextObject::SetZoom(int percent) {
    // Only the zoom changes: the chain stays as shown and dictation goes on.
    if (auto* control = static_cast<TFocusTextControl*>(Control()))
        control->SetZoomFactor(int16_t(percent));
    TTextControlObject::SetZoom(percent);
    KeepOutOfSight();
}

void TRichTextObject::BeginEdit() {
    // Editing starts where the chain's text ends.
    TRichTextObject* frame = this;
    std::unordered_set<const TRichTextObject*> seen{frame};
    while (frame->CurrentText().isEmpty() && frame->FPrevFrame && seen.insert(frame->FPrevFrame).second)
        frame = frame->FPrevFrame;
    frame->GetTextControl()->setFocus(Qt::OtherFocusReason);
}

void TRichTextObject::ControlKeyDown(int& key, Qt::KeyboardModifiers shift) {
    if (key != Qt::Key_Delete || (shift & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return;
    key = 0;
    if (TTextFrameEditing* editing = TextFrameEditing())
        editing->DeleteKeyPressed();
}

// ---- Drawing ----

void TRichTextObject::Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) {
    // While the frame is edited its control holds the newest text.
    WriteBackContent();
    // Drawn once, the content is kept as laid out: what reading had to bring
    // within a frame's bounds (a table larger than any page) is saved so.
    if (!FLaidOut && !FUnreadable) {
        FLaidOut = true;
        FContent.SetImage(FContent.LaidOutImage());
    }
    const TRichTextPainter::TFrame frame = PaintedFrame(canvas);
    TRichTextPainter::Draw(canvas, FContent.Layout(frame.Page.width()), frame, dx, dy, mode);
}

TRichTextPainter::TFrame TRichTextObject::PaintedFrame(const TCanvas& canvas) const {
    TRichTextPainter::TFrame frame;
    frame.DeviceRect = GetDeviceRect(canvas);
    frame.ScreenRect = GetScreenRect();
    frame.Page = PageSize();
    frame.Opaque = !FTransparent;
    return frame;
}

// ---- Spelling ----

void TRichTextObject::SpellBegin(TSpellWalk& walk, QString& word) {
    TFocusTextControl* control = GetTextControl();
    control->SetSelStart(0);
    control->SetSelLength(0);
    control->SetHideSelection(false);
    walk.Pos = 0;
    walk.SkipPlaceholders = false;
    walk.Text = control->PlainText();
    SpellNextWord(walk, word);
}

void TRichTextObject::SpellNextWord(TSpellWalk& walk, QString& word) {
    word = walk.ScanWord();
    FSpellWordStart = walk.WordStart;
    FSpellWordLength = walk.WordLength;
}

void TRichTextObject::SpellShowWord() {
    TTextControlObject::SpellShowWord();
    TFocusTextControl* control = GetTextControl();
    // The walk's word is the one the spelling command asks about: it stands
    // selected in the text.
    control->SetSelStart(FSpellWordStart);
    control->SetSelLength(FSpellWordLength);
}

void TRichTextObject::SpellReplaceWord(TSpellWalk& walk, const QString& newWord) {
    TFocusTextControl* control = GetTextControl();
    control->SetSelStart(walk.WordStart);
    control->SetSelLength(walk.WordLength);
    control->SetSelText(newWord);
    walk.ReplaceWord(newWord);
    FSpellWordLength = int32_t(newWord.size());
    if (TCardFormServices* form = MainForm ? MainForm->ActiveCardForm() : nullptr)
        form->InvalidateObject(this);
}

void TRichTextObject::SpellEnd(TSpellWalk& walk) {
    TTextControlObject::SpellEnd(walk);
    walk.SkipPlaceholders = true;
    TFocusTextControl* control = GetTextControl();
    control->SetSelStart(0);
    control->SetSelLength(0);
    control->SetHideSelection(true);
    EndEditing();
}
