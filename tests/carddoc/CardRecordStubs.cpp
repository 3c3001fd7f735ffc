#include "carddoc/Card.h"
#include "carddoc/CardPage.h"

// The stored records of the card and its pages are read and written by the
// storage unit of the card model, which these tests do not exercise. Weak, so that
// the real records take their place once they are part of the library.
__attribute__((weak)) void TCard::Load(TStorage&) {}
__attribute__((weak)) void TCard::Loaded() {}
__attribute__((weak)) void TCard::Store(TStorage&) const {}
__attribute__((weak)) void TCardPage::Load(TStorage&) {}
__attribute__((weak)) void TCardPage::Store(TStorage&) const {}
