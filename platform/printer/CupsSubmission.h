#pragma once

#include "platform/printer/PrintSystem.h"

// The submission of finished jobs to CUPS queues, in the plug-in
// libbrevanto_cups.so, so that the CUPS library and the many it stands on
// (GnuTLS, Kerberos, Avahi, ...) are loaded only when a job is first printed.

// The plug-in's submission: hands the job to its queue and answers true, or
// answers false with CUPS's reason in error when the queue refuses it.
using TCupsSubmission = bool (*)(const TPrintJob* job, QString* error);
inline constexpr const char* SCupsSubmissionPlugin = "libbrevanto_cups.so";
inline constexpr const char* SCupsSubmission = "BrevantoSubmitToCups";
