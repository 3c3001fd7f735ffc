/*
 * Builds what each résumé type's four section choosers offer: Label makes a fixed section holding
 * one word, Boxes a choice of check-box words, and ResumeSectionsOf puts four of them in the order
 * the type needs.
 */
#include "editor/newdoc/ResumeSections.h"

namespace brevanto {

namespace {

TResumeSection Label(const char* word) {
    return {true, {QString::fromLatin1(word)}};
}

// The result is a choice of check boxes, because IsLabel keeps its default of false.
TResumeSection Boxes(std::initializer_list<const char*> words) {
    TResumeSection section;
    for (const char* word : words)
        section.Words.append(QString::fromLatin1(word));
    return section;
}

TResumeSection Credentials() {
    return Boxes({"Licenses", "Awards", "Publications", "Professional Memberships"});
}

TResumeSection Abilities() {
    return Boxes({"Skills", "Qualifications"});
}

TResumeSection AcademicAbilities() {
    return Boxes({"Skills", "Qualifications", "Publications"});
}

TResumeSection Studies() {
    return Boxes({"Coursework", "Academic Honors"});
}

} // namespace

QStringList ResumeTypeNames() {
    return {QStringLiteral("Chronological"), QStringLiteral("Functional"), QStringLiteral("Accomplishment"),
            QStringLiteral("Academic or Student Chronological"),
            QStringLiteral("Academic or Student Functional")};
}

// The indices follow ResumeTypeNames: 1 is Functional, 2 Accomplishment, and 3 and 4 the academic
// types. Index 0 and any other value take the chronological order, so -1 gives employment,
// credentials, abilities, education.
std::array<TResumeSection, 4> ResumeSectionsOf(int resumeType) {
    const TResumeSection employment = Label("Employment History");
    const TResumeSection education = Label("Education");
    switch (resumeType) {
    case 1:
        return {Abilities(), Credentials(), education, employment};
    case 2:
        return {Credentials(), Abilities(), employment, education};
    case 3:
        return {education, employment, AcademicAbilities(), Studies()};
    case 4:
        return {education, AcademicAbilities(), Studies(), employment};
    default:
        return {employment, Credentials(), Abilities(), education};
    }
}

} // namespace brevanto
