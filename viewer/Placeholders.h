#pragma once

#include <QImage>

namespace ombrix {

// The two shared placeholder pictures of the list: "Unknown" for a file that has no
// picture and no program, "Video" for a video file. Drawn once, on first use.
const QImage& UnknownPlaceholder();
const QImage& VideoPlaceholder();

} // namespace ombrix
