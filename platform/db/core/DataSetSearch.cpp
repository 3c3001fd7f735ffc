/*
 * Implements TDataSet's filtering and searching. A filter is kept in three forms: its text
 * (FFilterText), its parsed TFilterNode tree, and a TFilter bound to the field definitions, which
 * the setters build only while the set is active. When filtering is on and a setter changes
 * anything, FilterChanged rebuilds the view. FilterChanged first posts or cancels a pending edit
 * and then puts the cursor on the first visible record. Locate and LocateText scan visible records
 * in view order through FindVisible and move the cursor to the first match.
 */
#include "platform/db/core/DataSet.h"
#include "platform/db/core/Filter.h"
#include "platform/db/core/FilterNode.h"
#include "platform/db/core/FilterParser.h"

// The searching half of TDataSet: filters, Locate and LocateText.

std::unique_ptr<TFilter> TDataSet::BindFilter(const TFilterNode* condition, TFilterOptions options) const {
    if (condition == nullptr) {
        // A null condition gives a null bound filter, so clearing the condition clears FFilter as
        // well.
        return nullptr;
    }
    return std::make_unique<TFilter>(*condition, FFieldDefs, options);
}

void TDataSet::SetFilter(const QString& filter) {
    ReplaceFilter(ParseFilter(filter), filter);
}

void TDataSet::SetFilterCondition(std::unique_ptr<TFilterNode> condition) {
    // The condition's Description becomes FFilterText, so the text and the node agree; a null
    // condition gives empty text.
    const QString text = condition != nullptr ? condition->Description() : QString();
    ReplaceFilter(std::move(condition), text);
}

void TDataSet::ReplaceFilter(std::unique_ptr<TFilterNode> condition, const QString& text) {
    // Bound first, so that a condition the fields do not allow leaves the former one.
    std::unique_ptr<TFilter> bound = Active() ? BindFilter(condition.get(), FFilterOptions) : nullptr;
    FFilterText = text;
    FFilterNode = std::move(condition);
    FFilter = std::move(bound);
    // With filtering off, the new condition is only stored and takes effect when SetFiltered turns
    // filtering on.
    if (Active() && FFiltered) {
        FilterChanged();
    }
}

void TDataSet::SetFiltered(bool filtered) {
    // An unchanged value returns early, which avoids rebuilding the view and moving the cursor.
    if (FFiltered == filtered) {
        return;
    }
    FFiltered = filtered;
    if (Active()) {
        FilterChanged();
    }
}

void TDataSet::SetFilterOptions(TFilterOptions options) {
    if (FFilterOptions == options) {
        return;
    }
    // As in ReplaceFilter, the filter is bound before anything is stored, so a failing bind leaves
    // the old options and filter in place.
    std::unique_ptr<TFilter> bound = Active() ? BindFilter(FFilterNode.get(), options) : nullptr;
    FFilterOptions = options;
    FFilter = std::move(bound);
    if (Active() && FFiltered) {
        FilterChanged();
    }
}

void TDataSet::FilterChanged() {
    // A pending edit refers to a position in the old view, so it is settled before the rebuild.
    CheckBrowseMode();
    RebuildView();
    FCursor = FView.empty() ? -1 : 0;
    ResetFlags();
    // FBof is set after ResetFlags so that this value is the one that remains.
    FBof = true;
    DataEvent(TDataEvent::deDataSetChange);
}

int TDataSet::FindVisible(int from, const std::function<bool(const TRecord&)>& matches) const {
    // The result is a position in FView, not a storage index. A negative start counts as 0, and -1
    // means no visible record matched.
    for (int i = std::max(from, 0); i < static_cast<int>(FView.size()); ++i) {
        if (matches(FRecords[static_cast<std::size_t>(RecordIndexAt(i))])) {
            return i;
        }
    }
    return -1;
}

bool TDataSet::Locate(const QString& keyFields, const QVariantList& values, TLocateOptions options) {
    CheckBrowseMode();
    // The search is a filter condition built from the values, so that each
    // field compares by its type as filters do.
    std::unique_ptr<TFilterNode> condition;
    // Names are split on ';' with empty parts skipped, then trimmed; "Name; City" gives Name and
    // City. FieldByName supplies the field's own name for each.
    const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = FieldByName(names[i].trimmed())->FieldName();
        // When there are fewer values than names, the missing ones become invalid variants, which
        // test for NULL.
        const QVariant value = i < values.size() ? values[i] : QVariant();
        std::unique_ptr<TFilterNode> test =
            value.isValid() && !value.isNull()
                ? TFilterNode::Compare(name, TCompareOperator::coEqual, value,
                                       options.testFlag(TLocateOption::loPartialKey))
                : TFilterNode::IsNull(name);
        // The tests are chained left to right, so three keys give ((A and B) and C).
        condition =
            condition != nullptr ? TFilterNode::And(std::move(condition), std::move(test)) : std::move(test);
    }
    // A key list with no names finds nothing and leaves the cursor where it was.
    if (condition == nullptr) {
        return false;
    }
    // Partial matching comes only from loPartialKey in the Compare nodes; foNoPartialCompare is
    // always set here.
    TFilterOptions filterOptions = TFilterOption::foNoPartialCompare;
    if (options.testFlag(TLocateOption::loCaseInsensitive)) {
        filterOptions |= TFilterOption::foCaseInsensitive;
    }
    // The filter is bound locally, so FFilter and the view are not touched by the search.
    const TFilter filter(*condition, FFieldDefs, filterOptions);
    const int found = FindVisible(0, [&filter](const TRecord& record) { return filter.Matches(record); });
    if (found < 0) {
        return false;
    }
    MoveCursor(found, false, false);
    return true;
}

bool TDataSet::LocateText(const QString& fieldName, const QString& text, TTextMatch match, bool caseSensitive,
                          bool fromNextRecord) {
    CheckBrowseMode();
    const TField* field = FieldByName(fieldName);
    // A record with fewer values than this field's slot is compared as empty text.
    const auto index = static_cast<std::size_t>(field->FieldNo() - 1);
    const Qt::CaseSensitivity sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto matches = [&](const TRecord& record) {
        const QString value =
            index < record.Values.size() ? field->ValueText(record.Values[index]) : QString();
        // mtPartialMatchAny and any other value fall through to contains. For the value
        // "Bakerstreet" and the text "baker" without case sensitivity, mtExactMatch fails while
        // both partial modes match.
        switch (match) {
        case TTextMatch::mtExactMatch:
            return value.compare(text, sensitivity) == 0;
        case TTextMatch::mtPartialMatchStart:
            return value.startsWith(text, sensitivity);
        case TTextMatch::mtPartialMatchAny:
            break;
        }
        return value.contains(text, sensitivity);
    };
    // fromNextRecord starts just after the cursor so repeated calls step to the next match; a
    // cursor of -1 starts at 0.
    const int found = FindVisible(fromNextRecord ? FCursor + 1 : 0, matches);
    if (found < 0) {
        return false;
    }
    MoveCursor(found, false, false);
    return true;
}
