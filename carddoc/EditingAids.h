#pragma once

#include <cstdint>

// What the editor's View menu asks of the model while objects are placed and
// shown on the screen: the step of the grid that placed objects snap to, and
// whether form fields without a border show their area. The editor sets them
// whenever its menu changes; the model on its own (a test, a conversion, a
// document read without the editor) snaps to nothing and shows the areas.
// Values, not a call into the editor: reading and drawing ask no window.
struct TEditingAids {
    // Screen pixels at 100 percent; 0 when objects do not snap.
    int32_t SnapStep = 0;
    // Paper never shows the areas, whatever this says.
    bool FieldObjectAreas = true;
};

const TEditingAids& EditingAids();
void SetEditingAids(const TEditingAids& aids);
