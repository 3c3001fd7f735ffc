#include "platform/db/ascii/AsciiDriver.h"
#include "tests/platform/db/support/TableConformance.h"
#include "tests/support/DamageRounds.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// CSV files cut short or with bytes changed at random open and are written to,
// or fail with EDBEngineError: never a crash, a hang or another exception.

namespace {

// A semicolon file as a spreadsheet exports it, in UTF-8 with a byte order mark,
// and a comma file in Windows-1252 with LF line ends and no final break.
const QByteArray CsvSamples[] = {
    "\xEF\xBB\xBF\"Name\";\"Street\";\"City\"\r\n"
    "\"M\xC3\xBCller, Hans\";\"Hauptstra\xC3\x9F\x65 1\";\"M\xC3\xBCnchen\"\r\n"
    "\"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\";\"\xD1\x83\xD0\xBB. \"\"\xD0\x9C\xD0\xB8\xD1\x80\"\"\";\"\"\r\n"
    "\r\n"
    "Ann;\"line one\r\nline two\";Rome\r\n"
    "Bob\r\n",
    "Name,City,Zip\n"
    "Zo\xEB,M\xFCnchen,80331\n"
    "\"Lee, Ann\",\"Rome\",\n"
    ",,\n"
    "Cyd,\"5\"\" wide\",1",
};

void TryDamagedCsv(const QByteArray& bytes, const std::string& damage) {
    const QTemporaryDir dir(DamageFolderTemplate(QStringLiteral("csv-damage")));
    const QString dataFile = dir.filePath(QStringLiteral("damaged.csv"));
    QFile file(dataFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << damage;
    file.close();
    try {
        ExerciseDamagedTable(AsciiDriver(), dataFile, {});
    } catch (const std::exception& error) {
        ADD_FAILURE() << damage << ": " << error.what();
    }
}

TEST(CsvDamage, EveryTruncationOpensOrFailsCleanly) {
    for (std::size_t sample = 0; sample < std::size(CsvSamples); ++sample) {
        const QByteArray& bytes = CsvSamples[sample];
        for (const qsizetype length : TruncationLengths(bytes.size())) {
            TryDamagedCsv(bytes.left(length), "sample " + std::to_string(sample) + " cut to " +
                                                  std::to_string(length) + " bytes");
        }
    }
}

TEST(CsvDamage, RandomByteChangesOpenOrFailCleanly) {
    const char csvBytes[] = {'"', ',', ';', '\t', '\r', '\n'};
    std::mt19937 random(DamageSeed());
    const int rounds = RandomDamageRounds(300);
    for (int round = 0; round < rounds; ++round) {
        const std::size_t sample = std::size_t(round) % std::size(CsvSamples);
        QByteArray damaged = WithRandomByteChanges(CsvSamples[sample], random);
        // And a byte that means something to CSV, at a random place.
        damaged[qsizetype(random() % uint32_t(damaged.size()))] = csvBytes[random() % std::size(csvBytes)];
        TryDamagedCsv(damaged, "round " + std::to_string(round) + " of sample " + std::to_string(sample));
    }
}

} // namespace
