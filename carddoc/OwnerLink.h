#pragma once

#include "foundation/storage/Stored.h"

// The link back from an item of a card's tables (a page, a panel, a page object)
// to the table that holds it, kept by that table as items come and go: set when
// obj, an Item, comes into owner's table; cleared when it leaves, unless another
// table has taken it since. link is the item's member that holds the link.
template <class Item, class Owner>
void LinkToOwner(TStored& obj, Owner* owner, Owner* Item::*link) {
    if (auto* item = dynamic_cast<Item*>(&obj))
        item->*link = owner;
}

template <class Item, class Owner>
void UnlinkFromOwner(TStored& obj, Owner* owner, Owner* Item::*link) {
    auto* item = dynamic_cast<Item*>(&obj);
    if (item && item->*link == owner)
        item->*link = nullptr;
}
