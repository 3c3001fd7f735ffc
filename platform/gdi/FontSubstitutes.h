#pragma once

// Makes the font names that documents and forms name resolve to their metric-compatible
// Liberation fonts: "Arial" and "MS Sans Serif" to Liberation Sans, "Times New
// Roman" to Liberation Serif, "Courier New" to Liberation Mono. fontconfig maps the
// first, third and fourth by itself but "MS Sans Serif" to another family, which
// would change every text width drawn in it.
//
// Every program calls this once in main, right after creating its QApplication and
// before the first window or canvas; test programs that measure or draw text call
// it before their first test. Calling it again does nothing more.
void InstallFontSubstitutes();
