#pragma once

#include <vector>

#include <QStringList>

class TDataSet;
class TField;
class TTable;

enum class TBatchMode { batAppend, batUpdate, batAppendUpdate, batDelete, batCopy };

// Copies the visible records of a data set into a table.
//
// batCopy makes the destination anew from the source's fields (those the
// mappings name, under their destination names; an AutoInc field becomes an
// Integer field so that its values are kept), refusing a structure the
// destination's format cannot hold before anything is written; batAppend adds
// to an existing destination, by the mappings' names, or field by field in order
// without mappings. Mappings are "Destination=Source" or "Name"; destination
// fields no mapping names stay NULL. The source and the destination are opened
// when closed and closed again afterwards; the source's position is kept and its
// controls are disabled meanwhile.
//
// Values convert by type (BatchMoveValues.h). A value that must be cut or cannot
// convert is a problem: with AbortOnProblem the move raises before that record,
// without it the value is cut or made NULL and the record counts in
// ProblemCount. A record whose key another has is a key violation: with
// AbortOnKeyViol the move raises, without it the record is left out and counts
// in KeyViolCount. AutoInc fields of the destination number their records
// themselves. batUpdate, batAppendUpdate and batDelete are not supported.
class TBatchMove {
public:
    TDataSet* Source() const { return FSource; }
    void SetSource(TDataSet* source) { FSource = source; }
    TTable* Destination() const { return FDestination; }
    void SetDestination(TTable* destination) { FDestination = destination; }
    TBatchMode Mode() const { return FMode; }
    void SetMode(TBatchMode mode) { FMode = mode; }
    QStringList& Mappings() { return FMappings; }
    const QStringList& Mappings() const { return FMappings; }
    void SetMappings(const QStringList& mappings) { FMappings = mappings; }
    bool AbortOnProblem() const { return FAbortOnProblem; }
    void SetAbortOnProblem(bool abort) { FAbortOnProblem = abort; }
    bool AbortOnKeyViol() const { return FAbortOnKeyViol; }
    void SetAbortOnKeyViol(bool abort) { FAbortOnKeyViol = abort; }
    // The most records to move; 0 moves all.
    int RecordCount() const { return FRecordCount; }
    void SetRecordCount(int count) { FRecordCount = count; }

    // Of the last Execute.
    int MovedCount() const { return FMovedCount; }
    int ProblemCount() const { return FProblemCount; }
    int KeyViolCount() const { return FKeyViolCount; }

    // Raises "Invalid batch move parameters" without a source or a destination
    // (or with one data set as both), "Field '%s' not found" for a mapping that
    // names no field, and the errors of the tables.
    void Execute();

private:
    // Appends the source's current record to the destination.
    void MoveRecord(const std::vector<TField*>& sources, const std::vector<TField*>& targets);

    TDataSet* FSource = nullptr;
    TTable* FDestination = nullptr;
    TBatchMode FMode = TBatchMode::batAppend;
    QStringList FMappings;
    bool FAbortOnProblem = true;
    bool FAbortOnKeyViol = true;
    int FRecordCount = 0;
    int FMovedCount = 0;
    int FProblemCount = 0;
    int FKeyViolCount = 0;
};
