#pragma once

#include <vector>

#include <QByteArrayView>
#include <QString>

// The address books a user already has: .vcf files, and folders of .vcf files,
// at the places where contacts programs export or keep them.

// An address book found at one of those places.
struct TAddressBookPlace {
    QString Path;
    bool Folder = false;
    // The cards it holds; -1 when counting them would read too much.
    int Cards = -1;
};

// A folder to look in: its .vcf files are address books, and so are those of
// its subfolders up to Depth levels down. A folder holding two or more .vcf
// files is one address book (listed instead of its files) where FolderMayBeBook
// is set for the folder itself, and always for its subfolders.
struct TAddressBookRoot {
    QString Folder;
    int Depth = 0;
    bool FolderMayBeBook = false;
};

// What a search may look at, so that a huge, slow or looping tree cannot hold
// it up: names looked at in all and in one folder, bytes read to count cards,
// and places listed.
struct TAddressBookSearchLimits {
    int Entries = 20000;
    int EntriesPerFolder = 2000;
    qint64 CountedBytes = 16 * 1024 * 1024;
    int Places = 200;
};

// The places where users keep their contacts, most likely first: ~/Contacts,
// $XDG_DATA_HOME/contacts (two levels of subfolders, as synchronising programs
// keep one folder per account and address book), the XDG Documents, Downloads
// and Desktop folders (one level of subfolders), then the home folder (one
// level).
std::vector<TAddressBookRoot> UsualAddressBookRoots();

// The address books at roots, in their order; within a folder files and
// subfolders by name. Hidden entries and links to folders are not entered; a
// place is listed once even when two roots reach it. Folders that cannot be
// read are passed over.
std::vector<TAddressBookPlace> FindAddressBooks(const std::vector<TAddressBookRoot>& roots,
                                                const TAddressBookSearchLimits& limits = {});
// The address books at the usual places.
std::vector<TAddressBookPlace> FindUsualAddressBooks();

// The address book at path, a .vcf file or a folder of them, with its cards
// counted within limits (a folder's .vcf files, not those of its subfolders).
TAddressBookPlace DescribeAddressBook(const QString& path, const TAddressBookSearchLimits& limits = {});

// How many cards the bytes of a .vcf file hold: the lines that begin one
// ("BEGIN:VCARD", in any case).
int CountVCards(QByteArrayView bytes);
