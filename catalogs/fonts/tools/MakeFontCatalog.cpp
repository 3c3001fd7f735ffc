// Makes the font catalog "qlafonts.db" from the list of catalog fonts: one row
// per font with its description, file name, category and a picture of a sample
// text drawn in the font. Run at build time:
//   qlafont_make_catalog <font list> <settings file> <output folder>
// The table is protected with the password of the settings file.
#include "catalogs/fonts/FontCatalog.h"
#include "catalogs/fonts/tools/CatalogFontList.h"
#include "catalogs/fonts/tools/SamplePicture.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/db/core/BlobField.h"
#include "platform/rtl/Exceptions.h"

#include <cstdio>
#include <exception>

#include <QBuffer>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>

namespace qlafont {

namespace {

// The sample as the table keeps it: a 256-grey BMP.
QByteArray SamplePicture(const TCatalogFont& entry) {
    const QFont font = CatalogFont(entry);
    const QImage image = DrawSample(font, SampleText(font, entry.Category));
    QList<QRgb> greys;
    for (int level = 0; level < 256; ++level) {
        greys.append(qRgb(level, level, level));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_Indexed8, greys).save(&buffer, "BMP");
    return bytes;
}

// The font must resolve to itself, not to a substitute. A family that more than
// one foundry installs is named with its foundry ("Z003 [urw]").
void CheckInstalled(const TCatalogFont& entry) {
    const QFontInfo info(QFontDatabase::font(entry.Family, entry.Style, 12));
    const bool family =
        info.family() == entry.Family || info.family().startsWith(entry.Family + QStringLiteral(" ["));
    if (!family || info.styleName() != entry.Style) {
        throw Exception(
            QStringLiteral("The font %1 %2 is not installed (scripts/install-deps.sh installs it).")
                .arg(entry.Family, entry.Style));
    }
}

void MakeCatalog(const QString& listFile, const QString& settingsFile, const QString& folder) {
    const QString password = CatalogPassword(settingsFile);
    const std::vector<TCatalogFont> fonts = ReadCatalogFontList(listFile);
    TTable table;
    CreateCatalogTable(table, folder, password);
    Session().AddPassword(password);
    table.Open();
    for (const TCatalogFont& entry : fonts) {
        CheckInstalled(entry);
        table.Append();
        table.FieldByName(QString::fromLatin1(FontNameField))->SetAsString(entry.Name);
        table.FieldByName(QString::fromLatin1(DescriptionField))->SetAsString(entry.Description);
        table.FieldByName(QString::fromLatin1(FileNameField))->SetAsString(entry.FileName);
        table.FieldByName(QString::fromLatin1(CategoryField))->SetAsString(entry.Category);
        static_cast<TBlobField*>(table.FieldByName(QString::fromLatin1(SampleField)))
            ->SetAsBytes(SamplePicture(entry));
        table.Post();
    }
    table.Close();
}

} // namespace

} // namespace qlafont

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <font list> <settings file> <output folder>\n", argv[0]);
        return 2;
    }
    try {
        qlafont::MakeCatalog(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                             QDir(QString::fromLocal8Bit(argv[3])).absolutePath());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
