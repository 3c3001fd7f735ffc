#pragma once

#include <QString>

// Where the PDF printer puts its documents. Each print job is one file, named
// after the file the user chose in the print dialog, else after the document
// being printed, else after the job's title. The first job after the user chose
// a file writes that very file, replacing one that is there (the dialog asked
// first); no other job replaces a file: when the name is taken, " (2)", " (3)"
// ... are added. The job writes a hidden
// temporary file beside its target, which takes the target's name only once it
// is a complete PDF; an abandoned or failed job leaves nothing behind. The file
// gets the permissions of any new file of the user (the umask applied).
class TPdfOutput {
public:
    TPdfOutput();

    // The folder of files named after a title: the user's documents folder when
    // it exists, else the home folder, unless set.
    const QString& Folder() const { return FFolder; }
    void SetFolder(const QString& folder) { FFolder = folder; }
    // A file the user chose: its folder becomes Folder and the following jobs are
    // named after it instead of their titles. Empty returns to the titles.
    const QString& ChosenFileName() const { return FChosenFileName; }
    void SetChosenFileName(const QString& fileName);
    // The document file the following jobs print (empty: an unnamed document,
    // whose jobs are named after their titles). Its jobs are named after it with
    // ".pdf", in its folder when that may be written, else in Folder. A file
    // chosen before is forgotten.
    const QString& DocumentFileName() const { return FDocumentFileName; }
    void SetDocumentFileName(const QString& fileName);

    // The file a job of that title would write now.
    QString NextFileName(const QString& title) const;

    // Starts a job: makes the folder and the temporary file and gives the
    // temporary file's name. Raises EPrinter when they cannot be made.
    QString Start(const QString& title);
    // Ends the job: the temporary file, when it is a complete PDF, takes the first
    // free name, which is returned. Otherwise it is removed and EPrinter raised.
    QString Finish();
    // Abandons the job and removes its temporary file.
    void Discard();
    // Abandons the job and raises EPrinter: its file cannot be made, for the
    // system's reason error when one is known (an errno value, else 0).
    [[noreturn]] void Fail(int error = 0);

    // The file holds a whole PDF: its header and, at its end, the end marker.
    static bool IsComplete(const QString& fileName);

private:
    // A file name without its number and extension.
    struct TName {
        QString Folder, Base, Extension;
        // The user chose this file: it is written as it is named, whatever is there.
        bool Chosen = false;
        // The name with number n: n 1 is the plain name.
        QString Numbered(int n) const;
        QString FirstFree() const;
    };

    TName NameFor(const QString& title) const;
    // Creates the job's temporary file in its folder, readable as its target will be.
    void CreateTemporary();

    QString FFolder;
    QString FChosenFileName;
    // No job has written the chosen file yet.
    bool FChosenPending = false;
    QString FDocumentFileName;
    // The running job: the name it was started for and its temporary file.
    TName FJobName;
    QString FTemporary;
};
