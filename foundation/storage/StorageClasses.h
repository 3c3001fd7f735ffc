#pragma once

// Registers the storable classes of the storage unit: the data and object tables
// and the common value tables, so that any file holding one of them loads.
// Repeated calls do nothing more.
void RegisterStorageClasses();
