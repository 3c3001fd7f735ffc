#pragma once

#include <functional>

#include <QString>

// Runs check as a user whom file permissions bind, so that tests of files without
// write permission run under the superuser too (as in CI). Run by the superuser,
// check runs in a child process that has handed folder and everything in it to
// the user nobody (65534) and become that user; the failures of its assertions
// are reported in the calling test, at their places. Otherwise check runs here.
// folder must lie on a path that every user may search (the temporary folder).
void RunUnprivileged(const QString& folder, const std::function<void()>& check);
