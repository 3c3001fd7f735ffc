#include "platform/speech/MixtureWeights.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/speech/ChantSR.h"

#include <cmath>
#include <vector>

#include <QFile>
#include <QtEndian>

namespace {

// The decoder's scores are logarithms to this base, shifted right by this many bits.
constexpr double SendumpLogBase = 1.0001;
constexpr int SendumpShift = 10;
constexpr quint32 ByteOrderMagic = 0x11223344;

class TSendumpReader {
public:
    TSendumpReader(QByteArray bytes, QString fileName)
        : FBytes(std::move(bytes)), FFileName(std::move(fileName)) {}

    qint32 Int() {
        Need(4);
        const auto value = qFromLittleEndian<qint32>(FBytes.constData() + FPosition);
        FPosition += 4;
        return value;
    }
    QByteArray String(qint32 size) {
        Need(size);
        const QByteArray text = FBytes.mid(FPosition, size);
        FPosition += size;
        return text;
    }
    const unsigned char* Bytes(qsizetype size) {
        Need(size);
        const auto* data = reinterpret_cast<const unsigned char*>(FBytes.constData() + FPosition);
        FPosition += size;
        return data;
    }
    [[noreturn]] void Invalid() const { throw ESpeechError(Format(SSendumpInvalid, {FFileName})); }

private:
    void Need(qsizetype size) const {
        if (size < 0 || size > FBytes.size() - FPosition)
            Invalid();
    }

    QByteArray FBytes;
    QString FFileName;
    qsizetype FPosition = 0;
};

struct TMixtureWeights {
    qint32 Features = 0;
    qint32 Densities = 0;
    qint32 Senones = 0;
    // Indexed [senone][feature][density], as the mixture_weights file has them.
    std::vector<float> Weights;
};

// The header: strings, each after its length, up to a length of 0; then the
// density and senone counts. Only dumps without clustering are read.
TMixtureWeights ReadSendumpHeader(TSendumpReader& reader) {
    TMixtureWeights mixture;
    for (qint32 size = reader.Int(); size != 0; size = reader.Int()) {
        // Each string ends with a null character.
        const QByteArray line(reader.String(size).constData());
        if (line.startsWith("feature_count "))
            mixture.Features = line.mid(14).trimmed().toInt();
        if (line.startsWith("cluster_count ") && line.mid(14).trimmed().toInt() != 0)
            reader.Invalid();
    }
    mixture.Densities = reader.Int();
    mixture.Senones = reader.Int();
    if (mixture.Features <= 0 || mixture.Features > 16 || mixture.Densities <= 0 ||
        mixture.Densities > 4096 || mixture.Senones <= 0 || mixture.Senones > 1000000)
        reader.Invalid();
    return mixture;
}

TMixtureWeights ReadSendump(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(Format(SFOpenError, {fileName}));
    TSendumpReader reader(file.readAll(), fileName);
    TMixtureWeights mixture = ReadSendumpHeader(reader);
    const qsizetype perFeature = qsizetype(mixture.Densities) * mixture.Senones;
    mixture.Weights.resize(perFeature * mixture.Features);
    const double scale = std::log(SendumpLogBase) * (1 << SendumpShift);
    for (qint32 feature = 0; feature < mixture.Features; ++feature) {
        // The dump holds a row of senones for each density.
        const unsigned char* values = reader.Bytes(perFeature);
        for (qint32 density = 0; density < mixture.Densities; ++density)
            for (qint32 senone = 0; senone < mixture.Senones; ++senone)
                mixture
                    .Weights[(qsizetype(senone) * mixture.Features + feature) * mixture.Densities + density] =
                    float(std::exp(-values[qsizetype(density) * mixture.Senones + senone] * scale));
    }
    return mixture;
}

// Each senone's weights of a feature sum to 1 again (the dump rounded them).
void Normalise(TMixtureWeights& mixture) {
    for (auto row = mixture.Weights.begin(); row != mixture.Weights.end(); row += mixture.Densities) {
        double sum = 0;
        for (auto weight = row; weight != row + mixture.Densities; ++weight)
            sum += *weight;
        for (auto weight = row; weight != row + mixture.Densities; ++weight)
            *weight = float(*weight / sum);
    }
}

// The training tools' binary form: a text header up to "endhdr", the byte order
// mark, the three dimensions, the value count, the values.
QByteArray MixtureWeightsFile(const TMixtureWeights& mixture) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the byte order mark tells readers the order");
    QByteArray bytes("s3\nversion 1.0\nendhdr\n");
    const auto add = [&](const auto& value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    add(ByteOrderMagic);
    add(mixture.Senones);
    add(mixture.Features);
    add(mixture.Densities);
    add(qint32(mixture.Weights.size()));
    bytes.append(reinterpret_cast<const char*>(mixture.Weights.data()),
                 qsizetype(mixture.Weights.size() * 4));
    return bytes;
}

} // namespace

void WriteMixtureWeights(const QString& sendumpFile, const QString& mixtureWeightsFile) {
    TMixtureWeights mixture = ReadSendump(sendumpFile);
    Normalise(mixture);
    SaveFileAtomically(mixtureWeightsFile, MixtureWeightsFile(mixture));
}
