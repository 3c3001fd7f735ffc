#pragma once

#include <QString>

class TBitmap;
class TCard;

// What the user chose for a document of an old format.
struct TCardTypeAnswer {
    // The index in the list of the standard document types, 0 to 13.
    int TypeIndex = 0;
    QString Description;
};

// The question a document of an old format asks after it has been read: its
// document type and description. The editor's type and description dialog answers
// it; tests use small fakes.
class TCardTypeQuestion {
public:
    virtual ~TCardTypeQuestion() = default;

    // Shows the question for card, read from the file fileTitle (upper case, no
    // folder) with the preview picture preview (null when it carries none), and
    // returns what the dialog holds when it closes, whichever button closed it.
    virtual TCardTypeAnswer Ask(TCard& card, const QString& fileTitle, const TBitmap* preview) = 0;
};

// The standard document types the question offers.
inline constexpr int StandardCardTypeCount = 14;
