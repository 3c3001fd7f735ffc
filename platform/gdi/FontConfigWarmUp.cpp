#include "platform/gdi/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

// fontconfig sets its configuration up once, safely from any thread; Qt's own
// call later finds it done, or, should it come first, the work is only done twice.
TFontConfigWarmUp::TFontConfigWarmUp() : FThread([] { FcInit(); }) {}

TFontConfigWarmUp::~TFontConfigWarmUp() {
    FThread.join();
}
