#include "platform/ini/IniFile.h"

#include <sys/stat.h>

#include <QFile>

TIniFile::TIniFile(const QString& fileName) : TCustomIniFile(fileName) {}

QString TIniFile::ReadValue(const QString& text) const {
    // The quotes let a value keep blanks at its ends, which the line's own
    // blanks would otherwise swallow.
    const bool enclosed =
        text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front();
    return enclosed ? text.mid(1, text.size() - 2) : text;
}

const TIniDocument& TIniFile::Contents() const {
    Refresh();
    return FCopy;
}

TIniDocument& TIniFile::EditableContents() {
    Refresh();
    return FCopy;
}

void TIniFile::Changed() {
    try {
        FCopy.SaveToFile(FileName());
        FStamp = StampOf(FileName());
    } catch (...) {
        // The copy holds a change the file does not: the next use reads the file.
        FStamp.reset();
        throw;
    }
}

TIniFile::TFileStamp TIniFile::StampOf(const QString& fileName) {
    struct stat info {};
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0)
        return TFileStamp();
    return TFileStamp{true, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                      static_cast<int64_t>(info.st_size),
                      static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

void TIniFile::Refresh() const {
    // The stamp is taken first: a change made while reading is then read again
    // next time rather than missed.
    const TFileStamp stamp = StampOf(FileName());
    if (FStamp && *FStamp == stamp)
        return;
    FCopy = TIniDocument::LoadFromFile(FileName());
    FStamp = stamp;
}
