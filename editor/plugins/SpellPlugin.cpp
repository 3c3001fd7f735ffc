/*
 * Exports a factory for a speller that passes every call to one TSpellDlg. That TSpellDlg is set
 * up with the dictionary folder and user dictionary file name the program hands over.
 */
#include "editor/plugins/PluginInit.h"
#include "platform/spell/SpellDlg.h"

namespace {

// The speller over hunspell.
class TPluginSpeller final : public TSpeller {
public:
    TPluginSpeller(QWidget* owner, const QString& folder, const QString& userDictionary) : FSpeller(owner) {
        FSpeller.SetDictionaryFolder(folder);
        FSpeller.SetUserDictionaryFileName(userDictionary);
    }

    bool IsKnownWord(const QString& word) override { return FSpeller.IsKnownWord(word); }
    int ShowWordDialog(QString& word) override { return FSpeller.ShowWordDialog(word); }
    void AddWord(const QString& word) override { FSpeller.AddWord(word); }
    QString UserDictionaryPath() const override { return FSpeller.UserDictionaryPath(); }
    void CloseDictionaries() override { FSpeller.CloseDictionaries(); }
    void OpenDictionaries() override { FSpeller.OpenDictionaries(); }

private:
    TSpellDlg FSpeller;
};

} // namespace

extern "C" Q_DECL_EXPORT TSpeller* BrevantoCreateSpeller(QWidget* owner, const QString* folder,
                                                         const QString* userDictionary) {
    // Both strings are read through their pointers, so neither may be null. The speller is a new
    // heap object that the library keeps no pointer to.
    return new TPluginSpeller(owner, *folder, *userDictionary);
}
