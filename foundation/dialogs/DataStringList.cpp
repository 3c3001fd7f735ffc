/*
 * Builds the string-list component, passing its owner to QObject as parent.
 */
#include "foundation/dialogs/DataStringList.h"

TCustomDataStringList::TCustomDataStringList(QObject* owner) : QObject(owner) {}
