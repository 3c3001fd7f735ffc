#pragma once

#include <QString>

// Where the recognizer finds its files, and what it listens for.
struct TSphinxModel {
    // A pocketsphinx model folder: the acoustic model in "en-us", the language
    // model "en-us.lm.bin" and the dictionary "cmudict-en-us.dict".
    QString ModelDir;
    // A JSGF grammar file to recognise in place of free dictation; empty for
    // dictation with the language model.
    QString Grammar;
    // The acoustic adaptation (an MLLR matrix file) of the current user; empty for none.
    QString Mllr;

    QString AcousticModel() const { return ModelDir + QStringLiteral("/en-us"); }
    QString LanguageModel() const { return ModelDir + QStringLiteral("/en-us.lm.bin"); }
    QString Dictionary() const { return ModelDir + QStringLiteral("/cmudict-en-us.dict"); }

    // Whether every file the recognizer reads is there.
    bool Complete() const;
    // The first of those files that is not there (every file when no folder is
    // named); empty when the model is complete.
    QString MissingFile() const;

    bool operator==(const TSphinxModel&) const = default;
};

// Debian's en-us model.
inline constexpr const char* DefaultSphinxModelDir = "/usr/share/pocketsphinx/model/en-us";
