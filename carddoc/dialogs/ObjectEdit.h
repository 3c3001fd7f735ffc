#pragma once

class TCardObject;

// The steps every properties dialog takes around the changes it makes to its
// object after OK.

// Repaints the area the object covers in the window that shows its card.
void InvalidateObjectArea(TCardObject& obj);
// The object takes its place again under its placement rules, its new area is
// repainted and its card is marked modified.
void FinishObjectEdit(TCardObject& obj);
