#pragma once

// The main window's editing tools (its ToolMode): the pointer that selects, moves
// and resizes; the add tools, each of which draws a new object of its kind; and
// the two steps of linking text frames. 12 is no tool: it only numbers the drag
// cursor among the tools' cursors.
enum TToolMode : int {
    tmEdit = 0,
    tmHeadline = 1,
    tmText = 2,
    tmPicture = 3,
    tmLine = 4,
    tmRectangle = 5,
    tmRRectangle = 6,
    tmEllipse = 7,
    tmBarCode = 8,
    tmComb = 9,
    tmGrid = 10,
    tmField = 11,
    tmDrag = 12,
    // Pick the frame whose text flows on, then the frame it flows into.
    tmLinkSource = 13,
    tmLinkTarget = 14,
};

inline constexpr bool IsAddTool(int tool) {
    return tool >= tmHeadline && tool <= tmField;
}

inline constexpr bool IsLinkTool(int tool) {
    return tool == tmLinkSource || tool == tmLinkTarget;
}
