#pragma once

class TCard;
class TStorage;

// The links of the card's rich text frames in the card's record: for every frame,
// in page, panel and object order, its previous-frame link, then its next-frame
// link. A link is a 32-bit page index, -1 for none; otherwise the panel index
// within that page and the object index within that panel follow.

void StoreFrameLinks(TStorage& storage, const TCard& card);
// Links the card's frames as the record says. A link that leads outside the card
// or to an object that is not a frame, or links that would not form simple chains
// (a next frame whose previous frame is another one, a chain that runs in a
// circle), are a damaged file: nothing is linked then.
void LoadFrameLinks(TStorage& storage, TCard& card);
