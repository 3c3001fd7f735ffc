#pragma once

#include <functional>
#include <typeindex>
#include <utility>

class TCardObject;

// The properties dialog of each kind of page object. The model holds no dialog:
// the dialogs library installs one editor per kind at start-up
// (RegisterPropertiesDialogs), and a kind's EditProperties() asks here. Without
// an installed editor (the model alone, as in its tests) nothing is edited.
using TPropertiesEditor = std::function<bool(TCardObject&)>;

void SetPropertiesEditor(std::type_index kind, TPropertiesEditor editor);
void RemovePropertiesEditor(std::type_index kind);

// Installs the editor of kind T, which receives the object as a T.
template <class T>
void SetPropertiesEditorOf(std::function<bool(T&)> editor) {
    SetPropertiesEditor(typeid(T), [edit = std::move(editor)](TCardObject& object) {
        return edit(static_cast<T&>(object));
    });
}

// Opens the dialog installed for the object's own kind; true when the user
// changed it. False when no editor is installed for the kind.
bool EditObjectProperties(TCardObject& object);
