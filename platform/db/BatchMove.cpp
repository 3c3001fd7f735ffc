/*
 * Copies records from a source data set into a table. Mapped turns the mappings into source
 * fields, and Execute pairs them with destination fields (making the destination first for
 * batCopy) and walks the source, with MoveRecord converting and appending each record. Three guard
 * objects put things back even when the move raises: the batch ends first, then the source
 * position returns, then the destination and the source close if they were closed before.
 */
#include "platform/db/BatchMove.h"

#include "platform/db/BatchMoveValues.h"
#include "platform/db/Table.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/Format.h"

#include <vector>

namespace {

// The placeholders are the source field's name, the source record number and the destination
// field's name.
const char* const SProblemValue = "The value of field '%s' in record %d does not fit field '%s'.";

// One field moved: its source and its destination name.
struct TMapping {
    QString Destination;
    TField* Source = nullptr;
};

// The source fields named by the mappings, or all of them.
std::vector<TMapping> Mapped(const QStringList& mappings, const TDataSet& source) {
    std::vector<TMapping> result;
    for (const QString& entry : mappings) {
        // Blank entries are skipped, so a list holding only blank entries yields no mappings at
        // all.
        if (entry.trimmed().isEmpty()) {
            continue;
        }
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        // An entry without '=' names the same field on both sides; for example " Total = Amount "
        // gives destination "Total" and source "Amount".
        const QString destination = (equals < 0 ? entry : entry.left(equals)).trimmed();
        const QString sourceName = (equals < 0 ? entry : entry.mid(equals + 1)).trimmed();
        result.push_back({destination, source.FieldByName(sourceName)});
    }
    // Every source field is mapped only when the list itself is empty.
    if (mappings.isEmpty()) {
        for (const auto& field : source.Fields()) {
            result.push_back({field->FieldName(), field.get()});
        }
    }
    return result;
}

// Opens a data set for the move and puts it back as it was: Restore reports a
// failure to close (a table's last writes), the destructor of a move that failed
// already stays quiet.
class TActiveDuringMove {
public:
    // FWasActive is read before Open, so Restore knows whether to close again.
    explicit TActiveDuringMove(TDataSet& dataSet) : FDataSet(dataSet), FWasActive(dataSet.Active()) {
        FDataSet.Open();
        FDataSet.DisableControls();
    }
    ~TActiveDuringMove() {
        // Only Exception is swallowed, so the error of a move already unwinding is not replaced.
        try {
            Restore();
        } catch (const Exception&) {
        }
    }
    TActiveDuringMove(const TActiveDuringMove&) = delete;
    TActiveDuringMove& operator=(const TActiveDuringMove&) = delete;

    void Restore() {
        if (FRestored) {
            return;
        }
        // The flag is set before the calls, so a Close that raises is not tried again by the
        // destructor.
        FRestored = true;
        FDataSet.EnableControls();
        if (!FWasActive) {
            FDataSet.Close();
        }
    }

private:
    TDataSet& FDataSet;
    bool FWasActive;
    bool FRestored = false;
};

// Keeps a data set's position across the move.
class TPositionKept {
public:
    // The bookmark is taken before Execute calls First, which moves the cursor.
    explicit TPositionKept(TDataSet& dataSet) : FDataSet(dataSet), FPosition(dataSet.GetBookmark()) {}
    ~TPositionKept() {
        if (FDataSet.BookmarkValid(FPosition)) {
            try {
                FDataSet.GotoBookmark(FPosition);
            } catch (const Exception&) {
            }
        }
    }
    TPositionKept(const TPositionKept&) = delete;
    TPositionKept& operator=(const TPositionKept&) = delete;

private:
    TDataSet& FDataSet;
    TBookmark FPosition;
};

// Makes the move one operation of the destination: its records are written at
// the end, block by block, and also when the move stops early, so that what was
// moved is in the file.
class TBatchOfMove {
public:
    explicit TBatchOfMove(TTable& destination) : FDestination(destination) { FDestination.BeginBatch(); }
    ~TBatchOfMove() {
        try {
            End();
        } catch (const Exception&) {
        }
    }
    TBatchOfMove(const TBatchOfMove&) = delete;
    TBatchOfMove& operator=(const TBatchOfMove&) = delete;

    void End() {
        if (!FEnded) {
            // FEnded is set first, so an EndBatch that raises is not called again from the
            // destructor.
            FEnded = true;
            FDestination.EndBatch();
        }
    }

private:
    TTable& FDestination;
    bool FEnded = false;
};

void CreateDestination(TTable& destination, const std::vector<TMapping>& mappings) {
    if (destination.Active()) {
        destination.Close();
    }
    destination.FieldDefs().Clear();
    destination.IndexDefs().Clear();
    for (const TMapping& mapping : mappings) {
        TField& field = *mapping.Source;
        // An AutoInc source becomes Integer because Execute skips AutoInc destination fields; kept
        // as AutoInc, its values would not be copied.
        const TFieldType type =
            field.DataType() == TFieldType::ftAutoInc ? TFieldType::ftInteger : field.DataType();
        destination.FieldDefs().Add(mapping.Destination, type, field.Size(), field.Required());
    }
    destination.CreateTable();
}

} // namespace

void TBatchMove::Execute() {
    // The counters are reset first, so after a raise they count only this run.
    FMovedCount = 0;
    FProblemCount = 0;
    FKeyViolCount = 0;
    if (FSource == nullptr || FDestination == nullptr || FSource == FDestination) {
        DatabaseError(QString::fromLatin1(SInvalidBatchMove));
    }
    if (FMode != TBatchMode::batAppend && FMode != TBatchMode::batCopy) {
        throw EDBEngineError(TDBErrorCode::NotSupported);
    }
    TActiveDuringMove sourceState(*FSource);
    const std::vector<TMapping> mappings = Mapped(FMappings, *FSource);
    // CreateDestination leaves the destination closed, so destinationState closes it again at the
    // end.
    if (FMode == TBatchMode::batCopy) {
        CreateDestination(*FDestination, mappings);
    }
    TActiveDuringMove destinationState(*FDestination);
    std::vector<TField*> sources;
    std::vector<TField*> targets;
    // For example, source fields A, B, C and destination fields X, Y pair A with X and B with Y,
    // and C is dropped by the break at i = 2.
    const bool byPosition = FMappings.isEmpty() && FMode == TBatchMode::batAppend;
    for (std::size_t i = 0; i < mappings.size(); ++i) {
        if (byPosition && int(i) >= FDestination->FieldCount()) {
            break;
        }
        TField* target =
            byPosition ? FDestination->Fields()[int(i)] : FDestination->FieldByName(mappings[i].Destination);
        // The source field is dropped together with an AutoInc target, so the table numbers those
        // records itself.
        if (target->DataType() != TFieldType::ftAutoInc) {
            sources.push_back(mappings[i].Source);
            targets.push_back(target);
        }
    }

    {
        const TPositionKept position(*FSource);
        TBatchOfMove batch(*FDestination);
        // A RecordCount of 0 or less means no limit; a record skipped for a key violation does not
        // raise FMovedCount, so more source records than RecordCount may be read.
        for (FSource->First(); !FSource->Eof() && (FRecordCount <= 0 || FMovedCount < FRecordCount);
             FSource->Next()) {
            MoveRecord(sources, targets);
        }
        // Ended here rather than in the destructor so that an EndBatch error reaches the caller.
        batch.End();
    }
    // Restored explicitly so that a failure to close raises; the destination goes before the
    // source.
    destinationState.Restore();
    sourceState.Restore();
}

void TBatchMove::MoveRecord(const std::vector<TField*>& sources, const std::vector<TField*>& targets) {
    std::vector<TFieldValue> values;
    values.reserve(targets.size());
    bool problem = false;
    // Every value is converted before Append, so with AbortOnProblem a problem raises before the
    // destination starts a record.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        TMovedValue moved = MoveValue(sources[i]->Data(), targets[i]->DataType(), targets[i]->Size(),
                                      FDestination->TextCodePage());
        if (moved.Problem && FAbortOnProblem) {
            DatabaseError(
                Format(SProblemValue, {sources[i]->FieldName(), FSource->RecNo(), targets[i]->FieldName()}));
        }
        problem = problem || moved.Problem;
        values.push_back(std::move(moved.Value));
    }
    FDestination->Append();
    try {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            targets[i]->SetData(values[i]);
        }
        FDestination->Post();
    } catch (const EDBEngineError& error) {
        // Cancel drops the half-filled record so that the destination is not left appending.
        FDestination->Cancel();
        if (error.ErrorCode() == TDBErrorCode::KeyViolation && !FAbortOnKeyViol) {
            ++FKeyViolCount;
            // A skipped key violation counts as neither moved nor a problem.
            return;
        }
        throw;
    } catch (...) {
        FDestination->Cancel();
        throw;
    }
    ++FMovedCount;
    FProblemCount += problem ? 1 : 0;
}
