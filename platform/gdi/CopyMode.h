#pragma once

// How CopyRect combines the source picture S with the destination D (the
// platform's raster operations of bit transfers).
enum TCopyMode {
    cmSrcCopy,     // S
    cmSrcAnd,      // S and D
    cmSrcInvert,   // S xor D
    cmSrcPaint,    // S or D
    cmSrcErase,    // S and not D
    cmNotSrcCopy,  // not S
    cmNotSrcErase, // not (S or D)
    cmMergePaint,  // not S or D
    cmDstInvert,   // not D
    cmBlackness,   // 0
    cmWhiteness    // 1
};
