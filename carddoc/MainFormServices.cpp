/*
 * Defines the global pointer through which the card model reaches the main window.
 */
#include "carddoc/MainFormServices.h"

TMainFormServices* MainForm = nullptr;
