#include "platform/speech/SphinxModel.h"

#include <algorithm>

#include <QFileInfo>

bool TSphinxModel::Complete() const {
    const QString acoustic = AcousticModel();
    const QStringList files{acoustic + "/mdef",
                            acoustic + "/means",
                            acoustic + "/variances",
                            acoustic + "/transition_matrices",
                            acoustic + "/feat.params",
                            Dictionary(),
                            Grammar.isEmpty() ? LanguageModel() : Grammar};
    return !ModelDir.isEmpty() && std::all_of(files.begin(), files.end(),
                                              [](const QString& file) { return QFileInfo(file).isFile(); });
}
