#pragma once

// Registers the storable classes of the card model that exist so far: the card,
// its pages and panels and the fill-in order, so that documents holding them
// load. Each kind of page object registers itself beside them. Repeated calls do
// nothing more.
void RegisterCardClasses();
