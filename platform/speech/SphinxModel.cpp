/*
 * Checks in a fixed order that a model folder holds the recognizer's files: the five
 * acoustic-model files, the dictionary, then the grammar or, without one, the language model.
 */
#include "platform/speech/SphinxModel.h"

#include <QFileInfo>

bool TSphinxModel::Complete() const {
    return MissingFile().isEmpty();
}

QString TSphinxModel::MissingFile() const {
    const QString acoustic = AcousticModel();
    const QStringList files{acoustic + "/mdef",
                            acoustic + "/means",
                            acoustic + "/variances",
                            acoustic + "/transition_matrices",
                            acoustic + "/feat.params",
                            Dictionary(),
                            Grammar.isEmpty() ? LanguageModel() : Grammar};
    for (const QString& file : files)
        if (ModelDir.isEmpty() || !QFileInfo(file).isFile())
            return file;
    return {};
}
