#pragma once

#include "carddoc/CardObject.h"

#include <functional>
#include <memory>

#include <QString>

// The kinds of object the add tools make, by tool (tmHeadline .. tmField). Each
// kind registers its tool at start-up, before the main window is made; a tool
// whose kind has not registered is not offered, and pressing the mouse with it
// makes nothing.
struct TObjectClass {
    // The caption of the tool's command.
    QString Caption;
    // A new object of the kind with the main window's defaults for it.
    std::function<std::unique_ptr<TCardObject>()> CreateDefault;
};

// Registering a tool again replaces its kind.
void RegisterObjectClass(int tool, TObjectClass objectClass);
void UnregisterObjectClass(int tool);
// Null when no kind has registered the tool.
const TObjectClass* ObjectClassOf(int tool);
// A new object for the tool; null when no kind has registered it.
std::unique_ptr<TCardObject> CreateObjectOfTool(int tool);
