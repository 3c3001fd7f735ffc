#include "tests/platform/scan/SaneBackendTest.h"

#include "tests/support/TempDir.h"

#include <dlfcn.h>

// SANE's test backend stops its reader thread asynchronously, so a buffer the
// thread has not yet freed may be left behind; those leaks are the backend's. It
// is kept loaded (below) so that the leak checker can name it.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libsane-test.so\n";
}

namespace {

// The backend keeps a setting from the last configuration it read, so every
// setting a test changes has its default here.
const std::map<std::string, std::string> TestDevice = {
    {"number_of_devices", "2"},
    {"mode", "Gray"},
    {"depth", "8"},
    {"resolution", "254"},
    {"tl_x", "0"},
    {"tl_y", "0"},
    {"br_x", "10"},
    {"br_y", "20"},
    {"test-picture", "\"Solid white\""},
    {"three-pass", "false"},
    {"read-limit", "false"},
    {"read-delay", "false"},
};

// SANE reads SANE_CONFIG_DIR once a process, so the tests share one folder for
// the life of the process and each writes its configuration there.
TempDir& Config() {
    static TempDir folder;
    static void* backend = dlopen(SANE_TEST_BACKEND, RTLD_LAZY | RTLD_NODELETE);
    EXPECT_NE(backend, nullptr) << SANE_TEST_BACKEND;
    qputenv("SANE_CONFIG_DIR", folder.Path().toLocal8Bit());
    return folder;
}

} // namespace

std::unique_ptr<TScanner> SaneBackendTest::NewScanner(const std::map<std::string, std::string>& settings,
                                                      bool devices) {
    Config().WriteFile("dll.conf", devices ? "test\n" : "");
    std::map<std::string, std::string> all = settings;
    all.insert(TestDevice.begin(), TestDevice.end());
    QByteArray conf;
    for (const auto& [key, value] : all)
        conf.append(key + " " + value + "\n");
    Config().WriteFile("test.conf", conf);
    auto scanner = std::make_unique<TScanner>();
    scanner->SetHideUI(true);
    return scanner;
}
