#pragma once

#include <QString>

// The path of the running executable, as the kernel knows it; empty when the
// system does not tell.
QString RunningExecutablePath();
