#include "platform/gdi/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

// fontconfig sets its configuration up once, safely from any thread; Qt's own
// call later finds it done, or, should it come first, the work is only done twice.
std::jthread StartFontConfigWarmUp() {
    return std::jthread([] { FcInit(); });
}
