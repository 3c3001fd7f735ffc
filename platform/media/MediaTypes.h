#pragma once

#include <QString>

// Whether fileName is of a sound or video type the desktop's MIME database knows
// (by its name): the types the media player is meant for.
bool IsMediaFile(const QString& fileName);
