#pragma once

#include <QString>

inline constexpr const char* SSendumpInvalid = "%s is not a mixture weights dump the training can read.";

// The training tools read an acoustic model's mixture weights as a "mixture_weights"
// file; a model made for recognition only has them in its compact form, "sendump"
// (8-bit negative logarithms, base 1.0001, shifted right by 10 bits). Writes the
// weights of sendumpFile as a mixture_weights file. Raises ESpeechError for a file
// of another form.
void WriteMixtureWeights(const QString& sendumpFile, const QString& mixtureWeightsFile);
