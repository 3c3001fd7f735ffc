/*
 * Registers each font name in a fixed table with its Liberation family as a Qt font substitution.
 */
#include "platform/gdi/FontSubstitutes.h"

#include <QFont>
#include <QString>
#include <QStringList>

void InstallFontSubstitutes() {
    struct Substitute {
        const char* Name;
        const char* Family;
    };
    static constexpr Substitute Substitutes[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const Substitute& s : Substitutes) {
        const QString name = QString::fromLatin1(s.Name);
        const QString family = QString::fromLatin1(s.Family);
        // Checking the name's present substitutes first means that once the family is listed, a
        // later call inserts nothing.
        if (!QFont::substitutes(name).contains(family))
            QFont::insertSubstitution(name, family);
    }
}
