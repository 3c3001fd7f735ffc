#pragma once

// Installs the properties dialog of every kind of page object
// (carddoc/PropertiesEditors.h), so that each object's EditProperties() opens
// its own. Called once by a program before its first document is made.
void RegisterPropertiesDialogs();
