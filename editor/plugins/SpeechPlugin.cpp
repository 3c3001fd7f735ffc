#include "editor/plugins/PluginInit.h"
#include "platform/speech/SphinxSR.h"

// The speech kit over pocketsphinx, with the installed model and the users in
// the user's data folder.
extern "C" Q_DECL_EXPORT TChantSR* BrevantoCreateSpeech() {
    return new TSphinxSR();
}
