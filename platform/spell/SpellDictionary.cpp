#include "platform/spell/SpellDictionary.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <hunspell.hxx>

#include <QFile>
#include <QFileInfo>

namespace {

void RequireDictionaryFile(const QString& fileName) {
    if (!QFileInfo(fileName).isFile())
        throw Exception(Format(SDictionaryNotFound, {fileName}));
}

// The user's words: one a line, lines ended by CR LF, LF or CR, blanks ignored.
QStringList ReadUserWords(const QByteArray& bytes) {
    QString text = FromAnsi(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList words;
    for (const QString& line : text.split(u'\n')) {
        QString word = line.trimmed();
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

QByteArray ReadWholeFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(Format(SFOpenError, {fileName}));
    return file.readAll();
}

} // namespace

TSpellDictionary::TSpellDictionary(const QString& affixFile, const QString& wordFile,
                                   const QString& userWordFile)
    : FUserWordFile(userWordFile) {
    RequireDictionaryFile(affixFile);
    RequireDictionaryFile(wordFile);
    FHunspell = std::make_unique<Hunspell>(QFile::encodeName(affixFile).constData(),
                                           QFile::encodeName(wordFile).constData());
    // The affix file names the character set of both files ("SET UTF-8").
    QByteArray encoding = QByteArray::fromStdString(FHunspell->get_dict_encoding());
    FEncoder = QStringEncoder(encoding.constData());
    FDecoder = QStringDecoder(encoding.constData());
    if (!FEncoder.isValid() || !FDecoder.isValid())
        throw Exception(Format(SDictionaryEncoding, {wordFile, QString::fromLatin1(encoding)}));
    LoadUserWords();
}

TSpellDictionary::~TSpellDictionary() = default;

bool TSpellDictionary::IsKnownWord(const QString& word) const {
    if (FUserWords.contains(word.toUpper()))
        return true;
    std::string encoded = Encode(word);
    return !encoded.empty() && FHunspell->spell(encoded);
}

QStringList TSpellDictionary::Suggest(const QString& word, int count) const {
    std::string encoded = Encode(word);
    QStringList suggestions;
    if (encoded.empty())
        return suggestions;
    for (const std::string& suggestion : FHunspell->suggest(encoded)) {
        if (suggestions.size() >= count)
            break;
        suggestions.append(Decode(suggestion));
    }
    return suggestions;
}

void TSpellDictionary::AddWord(const QString& word) {
    QString trimmed = word.trimmed();
    if (trimmed.isEmpty() || FUserWords.contains(trimmed.toUpper()))
        return;
    QByteArray bytes = ReadWholeFile(FUserWordFile);
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
        bytes.append("\r\n");
    bytes.append(ToAnsi(trimmed)).append("\r\n");
    SaveFileAtomically(FUserWordFile, bytes);
    Learn(trimmed);
}

void TSpellDictionary::LoadUserWords() {
    for (const QString& word : ReadUserWords(ReadWholeFile(FUserWordFile)))
        Learn(word);
}

// Hunspell takes a word given in small letters in every case (capitalised and
// in capitals too), so the user's words are known whatever their case.
void TSpellDictionary::Learn(const QString& word) {
    FUserWords.insert(word.toUpper());
    std::string encoded = Encode(word.toLower());
    if (!encoded.empty())
        FHunspell->add(encoded);
}

// The word in the dictionary's character set; empty when the set lacks one of its
// letters (such a word cannot be in the dictionary).
std::string TSpellDictionary::Encode(const QString& word) const {
    QByteArray bytes = FEncoder.encode(word);
    if (FEncoder.hasError()) {
        FEncoder.resetState();
        return {};
    }
    return bytes.toStdString();
}

QString TSpellDictionary::Decode(const std::string& bytes) const {
    QString text = FDecoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    FDecoder.resetState();
    return text;
}
