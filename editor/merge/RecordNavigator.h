#pragma once

#include <QObject>

class QWidget;
class TCard;
class TDataSource;
class TDBNavigator;
class TMainFormServices;

namespace brevanto {

// The record navigator of the main window: a data source that follows the active
// card's merge table and a navigator with the buttons first, prior, next and last
// over it. Each record change repaints the active card's objects that show merge
// data (RepaintMergeRecord).
class TRecordNavigator : public QObject {
public:
    // The navigator widget goes on navigatorParent.
    TRecordNavigator(QWidget* navigatorParent, QObject* owner = nullptr);

    TDataSource* MergeSource() const { return FMergeSource; }
    TDBNavigator* Navigator() const { return FNavigator; }

    // The source follows the merge table of card; none without a card. It is set
    // only when it differs, so that following the same card again is no record change.
    void FollowCard(const TCard* card);

private:
    TDataSource* FMergeSource = nullptr;
    TDBNavigator* FNavigator = nullptr;
};

// The merge record of the active card changed: every object that shows merge
// data is repainted where it was, the card substitutes the new record's fields
// (and realigns), and the objects are repainted where they are now.
void RepaintMergeRecord(const TMainFormServices& main);

} // namespace brevanto
