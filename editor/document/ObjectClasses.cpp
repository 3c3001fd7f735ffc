/*
 * Keeps one optional object kind per add tool in a function-local static table, indexed by tool
 * number and sized to reach tmField. Registering, unregistering and looking up all ignore tool
 * numbers outside the add tools.
 */
#include "editor/document/ObjectClasses.h"

#include "editor/document/ToolMode.h"

#include <array>
#include <optional>

namespace {

std::array<std::optional<TObjectClass>, tmField + 1>& Registry() {
    static std::array<std::optional<TObjectClass>, tmField + 1> registry;
    return registry;
}

} // namespace

void RegisterObjectClass(int tool, TObjectClass objectClass) {
    if (IsAddTool(tool))
        Registry()[tool] = std::move(objectClass);
}

void UnregisterObjectClass(int tool) {
    if (IsAddTool(tool))
        Registry()[tool].reset();
}

const TObjectClass* ObjectClassOf(int tool) {
    // A kind registered without a CreateDefault counts as unregistered, so CreateObjectOfTool
    // never calls an empty function.
    if (!IsAddTool(tool) || !Registry()[tool] || !Registry()[tool]->CreateDefault)
        return nullptr;
    return &*Registry()[tool];
}

std::unique_ptr<TCardObject> CreateObjectOfTool(int tool) {
    const TObjectClass* objectClass = ObjectClassOf(tool);
    return objectClass ? objectClass->CreateDefault() : nullptr;
}
