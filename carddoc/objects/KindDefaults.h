#pragma once

struct TObjectDefaults;

// The defaults new objects start with: the main window's, or the built-in ones
// while there is no main window (the model on its own).
TObjectDefaults& KindDefaults();
