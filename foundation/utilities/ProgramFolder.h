#pragma once

#include <QString>

// The program folder, set once at start-up and read everywhere afterwards: data
// files given without a folder are looked up in ProgramDir.

// The full path of the running program file.
extern QString ProgramFileName;
// The folder of ProgramFileName, without a trailing "/" (the root keeps it).
extern QString ProgramDir;
// The texts of false and true: "No" and "Yes".
extern const QString BooleanYesNo[2];

// Message of a program folder that cannot be made the current folder.
inline constexpr const char* SChangeDirError = "Cannot change to folder %s";

// Sets ProgramFileName and ProgramDir from the running program's path, makes
// ProgramDir the current folder and seeds std::rand from the clock. The program's
// main calls it first, after creating its application object. Raises Exception
// when the folder cannot be made current.
void InitProgramDir();
// The same for the program file programFileName.
void InitProgramDir(const QString& programFileName);
