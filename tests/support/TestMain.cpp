// Test entry point: every test process gets a fresh working folder of its own under the build
// tree, so files such as "log.txt" never collide between tests that ctest runs in parallel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/support/TestPaths.h"

namespace VornTest
{
namespace
{
std::string g_workDir;
}

const std::string& WorkDir() { return g_workDir; }

} // namespace VornTest

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    namespace fs = std::filesystem;
    const fs::path root = fs::path(VORN_BINARY_DIR) / "testwork";
    const fs::path dir = root / (std::string(fs::path(argv[0]).filename()) + "-" +
                                 std::to_string(static_cast<long>(getpid())));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    VornTest::g_workDir = dir.string();
    const int result = RUN_ALL_TESTS();
    fs::current_path(root);
    if (result == 0)
        fs::remove_all(dir);
    return result;
}
