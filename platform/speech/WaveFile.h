#pragma once

#include "platform/speech/AudioSource.h"

#include <QString>

inline constexpr const char* SWaveFileInvalid = "%s is not a PCM wave file.";

// Reads a PCM wave file (8, 16 or 32-bit integer or 32-bit float samples, any rate
// and channel count) as the recognizer's 16 kHz mono samples. Raises ESpeechError
// for a file that is no such wave file, EFOpenError for one that cannot be read.
TAudioSource::TSamples ReadWaveFile(const QString& fileName);

// Writes samples as a 16 kHz mono 16-bit PCM wave file.
void WriteWaveFile(const QString& fileName, const TAudioSource::TSamples& samples);
