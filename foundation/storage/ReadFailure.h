#pragma once

#include <exception>

#include <QString>

// Why an object file could not be read, in one sentence for the user, from the
// file as it is on disk and the error its read raised: not there, a folder, not
// readable, not an object file at all, or damaged.
inline constexpr const char* SReadFailureNotFound = "The file does not exist.";
inline constexpr const char* SReadFailureFolder = "It is a folder, not a file.";
inline constexpr const char* SReadFailureNoPermission = "You have no permission to read it.";
inline constexpr const char* SReadFailureNotADocument = "It is not a document of this program.";
inline constexpr const char* SReadFailureEndsEarly = "It is damaged: it ends too early.";
inline constexpr const char* SReadFailureBadRecord = "It is damaged: a part of it cannot be read.";

QString ObjectFileReadFailure(const QString& fileName, const std::exception& error);
