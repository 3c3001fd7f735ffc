/*
 * Answers the label wizard's stock questions from a fixed table: for each of the four categories,
 * its sub-categories, each with a caption, a picture resource name and the LabelType values it
 * stands for. The caption, type and picture lookups index that table by category and sub-category.
 * An index out of range gives an empty list or the all-types picture. StockQueryLines turns the
 * LabelType values into the lines of a query on the label list table.
 */
#include "editor/newdoc/LabelStockChoices.h"

#include <array>
#include <vector>

namespace brevanto {

namespace {

// One sub-category; an empty LabelTypes list adds no LabelType condition to the query.
struct TSubCategory {
    const char* Name;
    const char* Picture;
    std::vector<const char*> LabelTypes;
};

// The outer index is the category and the inner order is the subCategory index, the same order
// LabelSubCategoryNames lists, so reordering entries changes what each index means.
const std::array<std::vector<TSubCategory>, LabelCategoryCount> SubCategories = {{
    {{"Address", "bmENVLADDR", {"Address"}},
     {"Return", "bmENVLRET", {"Address", "Return"}},
     {"Shipping", "bmSHIPPING", {"Shipping"}}},
    {{"Audio Tape", "bmATAPE", {"Audio"}},
     {"Computer", "bmCOMPUTER", {"Computer", "Diskette"}},
     {"VCR", "bmVTAPE", {"Video"}}},
    {{"Badges", "bmIDCARD", {"Badge", "ID Card", "Name Tag"}},
     {"Business Card", "bmBUSCARD", {"Business Card"}},
     {"Folder", "bmFOLDER", {"Folder"}},
     {"Inventory", "bmINVEN", {"General"}},
     {"Rotary", "bmROTARY", {"Rotary"}}},
    {{"All Types", "bmALLTYPE", {}},
     {"Index Card", "bmIDXCARD", {"Index Card"}},
     {"Post Card", "bmPOSTCARD", {"Post Card"}},
     {"Tent Card", "bmTENTCARD", {"Tent Card"}},
     {"General", "bmALLTYPE", {"Card", "Sheet", "General"}}},
}};

// Null when either index is out of range; callers turn that into an empty list or the default
// picture.
const TSubCategory* FindSubCategory(int category, int subCategory) {
    if (category < 0 || category >= LabelCategoryCount)
        return nullptr;
    const std::vector<TSubCategory>& list = SubCategories[size_t(category)];
    if (subCategory < 0 || subCategory >= int(list.size()))
        return nullptr;
    return &list[size_t(subCategory)];
}

constexpr TCardCategory AddressLabelsType = 17;

} // namespace

QStringList LabelCategoryNames() {
    return {QStringLiteral("Address"), QStringLiteral("Media"), QStringLiteral("Office"),
            QStringLiteral("Miscellaneous")};
}

QStringList LabelSubCategoryNames(int category) {
    QStringList names;
    if (category < 0 || category >= LabelCategoryCount)
        return names;
    for (const TSubCategory& sub : SubCategories[size_t(category)])
        names.append(QString::fromLatin1(sub.Name));
    return names;
}

QStringList StockLabelTypes(int category, int subCategory) {
    QStringList types;
    if (const TSubCategory* sub = FindSubCategory(category, subCategory)) {
        for (const char* type : sub->LabelTypes)
            types.append(QString::fromLatin1(type));
    }
    return types;
}

QString StockPictureName(int category, int subCategory) {
    const TSubCategory* sub = FindSubCategory(category, subCategory);
    return QString::fromLatin1(sub ? sub->Picture : "bmALLTYPE");
}

QStringList StockQueryLines(int category, int subCategory, TCardCategory type) {
    QStringList lines = {QStringLiteral("SELECT * FROM \"LABLIST.DB\"")};
    // With no category the query picks a single catalogue number by document type, not by label
    // types.
    if (category < 0) {
        lines.append(QStringLiteral("WHERE CatNum = \"%1\"")
                         .arg(type == AddressLabelsType ? QStringLiteral("Avery 5160")
                                                        : QStringLiteral("Avery 5167")));
        return lines;
    }
    const QStringList labelTypes = StockLabelTypes(category, subCategory);
    // Office (2) with Badges (0) gives "WHERE LabelType = 'Badge'", "OR LabelType = 'ID Card'" and
    // "OR LabelType = 'Name Tag'"; All Types adds no line, so every row is selected.
    for (int i = 0; i < labelTypes.size(); ++i)
        lines.append((i == 0 ? QStringLiteral("WHERE LabelType = '") : QStringLiteral("OR LabelType = '")) +
                     labelTypes[i] + QLatin1Char('\''));
    return lines;
}

} // namespace brevanto
