#pragma once

#include "platform/addressbook/VCard.h"

#include <vector>

#include <QByteArray>

// Reads the vCards in the bytes of a .vcf file: versions 3.0 and 4.0 (and the
// quoted-printable values and bare type parameters of 2.1 cards), UTF-8 text or,
// when the bytes are no UTF-8, Windows-1252. Folded lines are unfolded. The bytes
// are outside input and never make it fail: a line that is no property is
// skipped, and a card whose END line is missing (the file ends, or another card
// begins) is dropped.
std::vector<TVCard> ParseVCards(const QByteArray& data);
