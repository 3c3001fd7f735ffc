/*
 * Checks that TNoBackgroundForm turns off Qt's background fill, so painting starts over unerased
 * content, and that it opens at the palette form's client size.
 */
#include "foundation/canvas/NoBack.h"

#include "foundation/dialogs/PalForm.h"

#include <gtest/gtest.h>

namespace {

TEST(NoBackTest, FormLeavesItsBackgroundUnerased) {
    TNoBackgroundForm form;
    EXPECT_FALSE(form.autoFillBackground());
    EXPECT_TRUE(form.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_TRUE(form.testAttribute(Qt::WA_NoSystemBackground));
    EXPECT_EQ(form.size(), QSize(PaletteFormClientWidth, PaletteFormClientHeight));
}

} // namespace
