#pragma once

#include "editor/document/ToolMode.h"

namespace brevanto {

// Every kind's add tool, named for the messages of the tests.
struct TKindTool {
    const char* Name;
    int Tool;
};
inline constexpr TKindTool KindTools[] = {
    {"headline", tmHeadline},   {"text frame", tmText},    {"picture", tmPicture}, {"line", tmLine},
    {"rectangle", tmRectangle}, {"rounded", tmRRectangle}, {"ellipse", tmEllipse}, {"bar code", tmBarCode},
    {"comb", tmComb},           {"grid", tmGrid},          {"field", tmField}};

} // namespace brevanto
