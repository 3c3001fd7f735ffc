#pragma once

#include <cstdint>
#include <memory>

class TCardObjectTable;

namespace brevanto {

class TCardForm;

// The main window's object clipboard: copies of the objects last copied, of any
// kind and from any document, kept from start-up to shut-down. The copies' screen
// rectangles are normalised so that the copied group's top-left corner lies at
// (0, 0); pasting puts the group at the origin of the panel under its objects'
// centres, keeping their places relative to each other. The clipboard keeps its
// copies, so a paste can be repeated, into any window.
class TObjectClipboard {
public:
    TObjectClipboard();
    ~TObjectClipboard();

    bool IsEmpty() const;
    int32_t Count() const;
    const TCardObjectTable& Objects() const { return *FObjects; }
    void Clear();

    // Replaces the clipboard's objects by copies of the window's selection.
    void Copy(const TCardForm& form);
    // Copies of the clipboard's objects join the current page of the window as its
    // new selection; the card is marked modified.
    void Paste(TCardForm& form) const;

private:
    std::unique_ptr<TCardObjectTable> FObjects;
};

} // namespace brevanto
