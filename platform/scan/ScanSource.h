#pragma once

#include <QString>

// A scanner or camera SANE knows: the name that opens it and what it is.
struct TScanSource {
    QString Name;
    QString Vendor;
    QString Model;
    QString Type;

    // The text the source chooser shows.
    QString Title() const;
};
