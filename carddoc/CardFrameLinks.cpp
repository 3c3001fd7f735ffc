/*
 * Stores and restores the previous and next links of the card's linked frames as page, panel and
 * object indexes. Storing and loading both walk the frames in the same page, panel and object
 * order, and no count is written, so the card's pages, panels and objects must already be read
 * before LoadFrameLinks runs. Loading checks every index, every target's kind, that each link is
 * answered by the other end, and that there are no circles; only then does it set any link.
 * AdoptRecordFrameLinks instead builds the links from what each frame's own record named.
 */
#include "carddoc/CardFrameLinks.h"

#include "carddoc/Card.h"
#include "carddoc/LinkedFrame.h"
#include "foundation/storage/Storage.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// This takes the place of a page index, so a link is either this single value or three values.
constexpr int32_t NoFrameLink = -1;

// Where a frame stands in its card.
struct TFrameSite {
    TLinkedFrame* Frame = nullptr;
    int32_t Page = 0;
    int32_t Panel = 0;
    int32_t Index = 0;
};

// The frames of the card in page, panel and object order.
std::vector<TFrameSite> CardFrameSites(const TCard& card) {
    std::vector<TFrameSite> sites;
    for (int32_t page = 0; page < card.Count(); ++page) {
        const TCardPage* cardPage = card.GetPage(page);
        for (int32_t panel = 0; panel < cardPage->Count(); ++panel) {
            const TCardPanel* cardPanel = cardPage->GetPanel(panel);
            for (int32_t i = 0; i < cardPanel->Count(); ++i) {
                if (auto* frame = dynamic_cast<TLinkedFrame*>(cardPanel->GetItem(i)))
                    sites.push_back({frame, page, panel, i});
            }
        }
    }
    return sites;
}

// A frame outside the card (which a card never links to) is written as no link.
void WriteFrameLink(TStorage& storage, const TLinkedFrame* frame,
                    const std::unordered_map<const TLinkedFrame*, TFrameSite>& sites) {
    // A null frame and a frame missing from the map both end up here.
    const auto site = frame ? sites.find(frame) : sites.end();
    if (site == sites.end()) {
        storage.WriteLongint(NoFrameLink);
        return;
    }
    storage.WriteLongint(site->second.Page);
    storage.WriteLongint(site->second.Panel);
    storage.WriteLongint(site->second.Index);
}

int32_t ReadFrameLinkIndex(TStorage& storage, int32_t count) {
    const int32_t index = storage.ReadLongint();
    // For example, with a count of 3 only 0 to 2 pass.
    if (index < 0 || index >= count)
        TStorage::RaiseInvalidFormat();
    return index;
}

TLinkedFrame* ReadFrameLink(TStorage& storage, const TCard& card) {
    // This is either NoFrameLink or a page index; any other negative value is rejected on the next
    // line.
    const int32_t first = storage.ReadLongint();
    if (first == NoFrameLink)
        return nullptr;
    if (first < 0 || first >= card.Count())
        TStorage::RaiseInvalidFormat();
    const TCardPage* page = card.GetPage(first);
    const TCardPanel* panel = page->GetPanel(ReadFrameLinkIndex(storage, page->Count()));
    // An object at a valid index that is not a frame also counts as a damaged file.
    auto* frame = dynamic_cast<TLinkedFrame*>(panel->GetItem(ReadFrameLinkIndex(storage, panel->Count())));
    if (!frame)
        TStorage::RaiseInvalidFormat();
    return frame;
}

// The links read for one frame.
struct TFrameLinks {
    TLinkedFrame* Frame;
    TLinkedFrame* Prev;
    TLinkedFrame* Next;
};

// Each link must be answered by the other end, and every chain must start at a
// frame without a previous frame: a chain that runs in a circle would keep the
// frames' text flowing for ever.
void CheckFrameChains(const std::vector<TFrameLinks>& links) {
    // Every read link names a frame of this card, and every such frame has an entry, so the at
    // calls below always find one.
    std::unordered_map<const TLinkedFrame*, const TFrameLinks*> byFrame;
    for (const TFrameLinks& entry : links)
        byFrame.emplace(entry.Frame, &entry);
    for (const TFrameLinks& entry : links) {
        if ((entry.Next && byFrame.at(entry.Next)->Prev != entry.Frame) ||
            (entry.Prev && byFrame.at(entry.Prev)->Next != entry.Frame))
            TStorage::RaiseInvalidFormat();
    }
    // Each walk starts only at a chain head (no Prev). Frames in a circle all have a Prev, so none
    // is reached. For example, with A.next=B and B.next=A answered both ways, reached stays empty
    // and 0 != 2.
    std::unordered_set<const TLinkedFrame*> reached;
    for (const TFrameLinks& entry : links) {
        if (entry.Prev)
            continue;
        for (const TFrameLinks* at = &entry; at; at = at->Next ? byFrame.at(at->Next) : nullptr)
            reached.insert(at->Frame);
    }
    if (reached.size() != links.size())
        TStorage::RaiseInvalidFormat();
}

} // namespace

void StoreFrameLinks(TStorage& storage, const TCard& card) {
    const std::vector<TFrameSite> sites = CardFrameSites(card);
    std::unordered_map<const TLinkedFrame*, TFrameSite> byFrame;
    for (const TFrameSite& site : sites)
        byFrame.emplace(site.Frame, site);
    for (const TFrameSite& site : sites) {
        WriteFrameLink(storage, site.Frame->PrevFrame(), byFrame);
        WriteFrameLink(storage, site.Frame->NextFrame(), byFrame);
    }
}

void LoadFrameLinks(TStorage& storage, TCard& card) {
    std::vector<TFrameLinks> links;
    for (const TFrameSite& site : CardFrameSites(card)) {
        TLinkedFrame* prev = ReadFrameLink(storage, card);
        TLinkedFrame* next = ReadFrameLink(storage, card);
        links.push_back({site.Frame, prev, next});
    }
    CheckFrameChains(links);
    // The links are set only after every check has passed, so a damaged file leaves every frame
    // unlinked.
    for (const TFrameLinks& entry : links) {
        entry.Frame->SetPrevFrame(entry.Prev);
        entry.Frame->SetNextFrame(entry.Next);
    }
}

void AdoptRecordFrameLinks(TCard& card) {
    const std::vector<TFrameSite> sites = CardFrameSites(card);
    std::unordered_set<const TLinkedFrame*> inCard;
    for (const TFrameSite& site : sites)
        inCard.insert(site.Frame);
    for (const TFrameSite& site : sites) {
        TLinkedFrame* frame = site.Frame;
        TLinkedFrame* next = frame->RecordNextFrame();
        // A link is skipped when its target is missing or outside the card, when it is not
        // answered, or when either end is already linked on that side.
        if (!next || !inCard.count(next) || next->RecordPrevFrame() != frame || frame->NextFrame() ||
            next->PrevFrame())
            continue;
        // The chains made so far have no circle, so this walk ends.
        bool closesCircle = false;
        // The walk goes back from frame along the current previous links. If it meets next,
        // linking would close a circle. For example, with B→C→A and frame=A, next=B, the walk
        // visits A, C, B and stops.
        for (const TLinkedFrame* at = frame; at && !closesCircle; at = at->PrevFrame())
            closesCircle = at == next;
        if (closesCircle)
            continue;
        frame->SetNextFrame(next);
        next->SetPrevFrame(frame);
    }
}
