// The catalog table the build makes in the program folder.
#include "catalogs/fonts/FontCatalog.h"
#include "catalogs/fonts/tools/CatalogFontList.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/db/controls/DBImage.h"
#include "platform/db/core/BlobField.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/Exceptions.h"
#include "tests/catalogs/fonts/FontTestSupport.h"

#include <gtest/gtest.h>
#include <map>

namespace qlafont {

namespace {

// The session's passwords are cleared before and after each test, so a password added in one test
// cannot open the table in another.
class GeneratedCatalog : public ::testing::Test {
protected:
    void SetUp() override { Session().RemoveAllPasswords(); }
    void TearDown() override { Session().RemoveAllPasswords(); }

    // Each call gives a fresh table, not yet opened and owned by the caller, that points at the
    // generated catalog in the program folder.
    static std::unique_ptr<TTable> CatalogTable() {
        auto table = std::make_unique<TTable>();
        table->SetDatabaseName(QStringLiteral(QLAFONT_PROGRAM_DIR));
        table->SetTableName(QString::fromLatin1(CatalogTableName));
        table->SetReadOnly(true);
        return table;
    }
};

TEST_F(GeneratedCatalog, PasswordComesFromTheProgramsSettings) {
    // The password is read from the program's settings file.
    EXPECT_EQ(CatalogPassword(FontCatalogFolder::ProgramSettingsFile()), QStringLiteral("tulvor"));
}

TEST_F(GeneratedCatalog, TableDoesNotOpenWithoutThePassword) {
    auto table = CatalogTable();
    // With no password registered in the session, Open throws EDBEngineError.
    EXPECT_THROW(table->Open(), EDBEngineError);
}

TEST_F(GeneratedCatalog, HoldsOneRowPerListedFontWithItsSample) {
    const std::vector<TCatalogFont> fonts = ReadCatalogFontList(QStringLiteral(QLAFONT_FONT_LIST));
    // Registering the settings password with the session lets the read-only table open.
    Session().AddPassword(CatalogPassword(FontCatalogFolder::ProgramSettingsFile()));
    auto table = CatalogTable();
    table->Open();
    // One row per listed font. Rows are compared in the list's order, so the table must keep that
    // order.
    ASSERT_EQ(table->RecordCount(), static_cast<int>(fonts.size()));
    std::map<QString, int> perCategory;
    for (const TCatalogFont& font : fonts) {
        SCOPED_TRACE(font.Name.toStdString());
        EXPECT_EQ(table->FieldByName(QString::fromLatin1(FontNameField))->AsString(), font.Name);
        EXPECT_EQ(table->FieldByName(QString::fromLatin1(FileNameField))->AsString(), font.FileName);
        EXPECT_EQ(table->FieldByName(QString::fromLatin1(DescriptionField))->AsString(), font.Description);
        const QString category = table->FieldByName(QString::fromLatin1(CategoryField))->AsString();
        EXPECT_EQ(category, font.Category);
        ++perCategory[category];
        // The sample field is cast to a blob field to read its raw bytes.
        const auto* sample = static_cast<TBlobField*>(table->FieldByName(QString::fromLatin1(SampleField)));
        // Each row's sample bytes must decode to a non-null image.
        const QImage picture = TDBImage::PictureOf(sample->AsBytes());
        EXPECT_FALSE(picture.isNull());
        table->Next();
    }
    // Every known category needs at least one font. operator[] gives zero for a category no row
    // had, so EXPECT_GT fails for it.
    for (const char* category : FontCategories) {
        EXPECT_GT(perCategory[QString::fromLatin1(category)], 0) << category;
    }
}

TEST(CatalogSettings, MissingPasswordSaysTheTableCannotBeOpened) {
    FontCatalogFolder folder({});
    folder.Dir().WriteFile(QStringLiteral("qlafont.INI"), "[Catalog]\n");
    // Both a settings file with an empty [Catalog] section and a file that does not exist must
    // throw. The message names whichever settings path was read.
    for (const QString& settings : {folder.SettingsFile(), folder.Dir().File(QStringLiteral("none.INI"))}) {
        try {
            CatalogPassword(settings);
            // Reached only when CatalogPassword returns instead of throwing.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("The table qlafonts.db cannot be opened: %1 sets no password for it.")
                          .arg(settings));
        }
    }
}

} // namespace

} // namespace qlafont
