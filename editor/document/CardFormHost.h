#pragma once

#include "carddoc/CardLayout.h"

#include <cstdint>

class QPoint;
class TCardObject;
class TLastUsed;
class TLinkedFrame;
class TPrintDialog;

namespace brevanto {

class TCardForm;

// What a document window needs of the main window beyond the services the card
// model uses (TMainFormServices): the main window implements both; tests use a
// small fake.
class TCardFormHost {
public:
    virtual ~TCardFormHost() = default;

    // The layout of the document being created or opened; it chooses the zoom a
    // new window starts with.
    virtual TCardLayout NewDocumentLayout() const = 0;
    // The check marks of the menu items "Show &Rulers" and "Show &Grid".
    virtual bool ShowRulersChecked() const = 0;
    virtual bool ShowGridChecked() const = 0;
    // The step of the grid in screen pixels.
    virtual int GridSpacing() const = 0;
    // The check mark of the menu item "&Locked", which follows the object whose
    // selection changed last.
    virtual void SetLockedChecked(bool checked) = 0;

    // The current tool (TToolMode) and setting it.
    virtual int ToolMode() const = 0;
    virtual void SetToolMode(int mode) = 0;
    // An add tool stays chosen after it has made one object.
    virtual bool StickyTool() const = 0;
    // The "Stop adding objects" command: back to the pointer, the add tool no
    // longer sticky.
    virtual void AEditObjectsExecute() = 0;
    // The object being made or resized with the mouse, null when none; the
    // document window that drags it keeps it up to date.
    virtual TCardObject* DragObject() const = 0;
    virtual void SetDragObject(TCardObject* obj) = 0;
    // The frame picked first with the link tool, whose text is to flow on.
    virtual TLinkedFrame* LinkSource() const = 0;
    virtual void SetLinkSource(TLinkedFrame* frame) = 0;
    // Shows the pop-up menu of object commands for form at a point of the screen.
    virtual void PopupObjectMenu(TCardForm& form, const QPoint& globalPos) = 0;

    // Runs the Save command for the window (Save As for an unnamed document);
    // true when the document was saved, false when the save failed or the user
    // cancelled Save As.
    virtual bool SaveCardForm(TCardForm& form) = 0;
    // The recently used files list of the File menu.
    virtual TLastUsed& RecentFiles() = 0;

    // Run the Zoom In and Zoom Out actions when they are enabled.
    virtual void ZoomInIfEnabled() = 0;
    virtual void ZoomOutIfEnabled() = 0;

    // The print dialog whose page range printing follows.
    virtual TPrintDialog& PrintDialog() = 0;
};

} // namespace brevanto
