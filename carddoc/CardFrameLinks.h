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
// Links the card's frames as their own records named them (cards whose record
// keeps no links): each link both ends name is made, unless it would join a
// frame already linked on that side or close a chain into a circle. What a
// damaged file names beyond that is dropped, so the chains stay simple.
void AdoptRecordFrameLinks(TCard& card);
