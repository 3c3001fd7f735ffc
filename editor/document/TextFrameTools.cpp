/*
 * Connects text-frame editing to the main window through MainForm. When editing starts, the ruler
 * and button bar are handed to the edited control. When it stops, they are taken back from
 * whichever control they serve and the text buttons are disabled. A frame that goes stops being
 * the link source, and the delete key's command is deferred to the event loop.
 */
#include "editor/document/TextFrameTools.h"

#include "carddoc/MainFormServices.h"
#include "editor/document/ToolMode.h"
#include "foundation/winutil/IntlSettings.h"
#include "platform/richtext/TXButtonBar.h"
#include "platform/richtext/TXRuler.h"
#include "platform/richtext/TXTextControl.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace brevanto {

void TTextFrameTools::AttachTools(TTXTextControl* control) {
    if (!MainForm)
        return;
    const bool active = control != nullptr;
    if (TTXRuler* ruler = MainForm->TextRuler()) {
        // The ruler's units follow the metric setting each time editing starts.
        if (active)
            ruler->SetScaleUnits(MetricMeasure ? TTXRuler::suCentimeters : TTXRuler::suInches);
        if (active)
            control->SetRulerHandle(ruler);
        else if (TTXTextControl* served = ruler->Control())
            served->SetRulerHandle(nullptr);
        ruler->setVisible(active);
    }
    if (TTXButtonBar* bar = MainForm->TextButtonBar()) {
        if (active)
            control->SetButtonBarHandle(bar);
        else if (TTXTextControl* served = bar->Control())
            served->SetButtonBarHandle(nullptr);
        bar->setEnabled(active);
    }
    MainForm->EnableTextButtons(active);
}

void TTextFrameTools::EditingStarted(TTXTextControl& control) {
    AttachTools(&control);
}

void TTextFrameTools::EditingStopped(bool ended) {
    AttachTools(nullptr);
    // Dictation stops only when editing has ended, not on every stop.
    if (ended && MainForm && MainForm->DictationRunning())
        MainForm->StopDictation();
}

void TTextFrameTools::FrameGoing(const TLinkedFrame& frame) {
    if (MainForm && MainForm->LinkSource() == &frame) {
        MainForm->SetLinkSource(nullptr);
        MainForm->SetToolMode(tmEdit);
    }
}

void TTextFrameTools::DeleteKeyPressed() {
    // The command frees the selected objects, the frame and its control among
    // them: it runs once the control has finished with the key.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (MainForm)
                MainForm->DeleteSelectedObjects();
        },
        Qt::QueuedConnection);
}

} // namespace brevanto
