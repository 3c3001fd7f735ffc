/*
 * Keeps one properties editor per exact object type; setting a kind again replaces its editor, and
 * editing looks up the object's typeid.
 */
#include "carddoc/PropertiesEditors.h"

#include "carddoc/CardObject.h"

#include <unordered_map>

namespace {

std::unordered_map<std::type_index, TPropertiesEditor>& Editors() {
    static std::unordered_map<std::type_index, TPropertiesEditor> editors;
    return editors;
}

} // namespace

void SetPropertiesEditor(std::type_index kind, TPropertiesEditor editor) {
    Editors()[kind] = std::move(editor);
}

void RemovePropertiesEditor(std::type_index kind) {
    Editors().erase(kind);
}

bool EditObjectProperties(TCardObject& object) {
    const auto found = Editors().find(typeid(object));
    // The lookup is exact, so a subclass does not inherit its base kind's editor; a kind with no
    // editor returns false and shows nothing.
    return found != Editors().end() && found->second(object);
}
