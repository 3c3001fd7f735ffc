#pragma once

#include <cstdint>

class TCardObject;
class TLinkedFrame;

namespace brevanto {

class TCardForm;
class TCardFormHost;

// The object commands of the main window on a document window's selection. Each
// needs what its enabling rule ensures (a selection, a single selected object);
// without it, it does nothing.

// The stacking commands on the first selected object: to the top of its panel
// (drawn last), to the bottom, one place up or down.
void BringToFront(TCardForm& form);
void SendToBack(TCardForm& form);
void UpOneLevel(TCardForm& form);
void DownOneLevel(TCardForm& form);
// Centres every selected object in its panel, across or down.
void CenterSelection(TCardForm& form, bool horizontally);
// Frees the selected objects, leaving nothing that names them (see ReleaseObject).
void DeleteSelection(TCardForm& form, TCardFormHost& host);
// Inverts the first selected object's lock; its new lock.
bool ToggleLocked(TCardForm& form);
// Selects every object of the shown panels of the current page.
void SelectAll(TCardForm& form);
// The object after (before) the first selected one becomes the selection.
void SelectNextObject(TCardForm& form, bool forward);

// Takes a frame out of its chain: its neighbours are linked to each other.
void CloseFrameChain(TLinkedFrame& frame);
// What must forget an object before it is freed: its frame chain, the main
// window's pending link source (the tool goes back to the pointer) and the
// object being dragged, and the window's drag and selection.
void ReleaseObject(TCardForm& form, TCardFormHost& host, TCardObject& obj);

} // namespace brevanto
