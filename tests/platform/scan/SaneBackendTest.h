#pragma once

#include "platform/scan/Scanner.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

// Tests on SANE's test backend, configured by each test: its devices "test:0" and
// "test:1" scan 10 x 20 mm at 254 dpi, a picture of 100 x 200 pixels of white in
// 8-bit grey, as fast as they can, unless the test's settings say otherwise.
class SaneBackendTest : public ::testing::Test {
protected:
    // Starts SANE on a configuration of the test's own: the test backend alone
    // (none with devices false), with the settings given (option names of the
    // backend's test.conf) over the defaults above. The scanner scans at once.
    std::unique_ptr<TScanner> NewScanner(const std::map<std::string, std::string>& settings = {},
                                         bool devices = true);
};
