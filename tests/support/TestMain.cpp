#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <filesystem>
#include <string>

namespace {

// Every test gets a fresh HOME and XDG folders, so no test sees another's settings or data,
// and a fresh working folder, so nothing a test writes by a relative path lands in the build
// tree (a test may look there for what should not have been written).
class FreshHome : public ::testing::EmptyTestEventListener {
    std::string root_;
    std::filesystem::path started_ = std::filesystem::current_path();

    void OnTestStart(const ::testing::TestInfo&) override {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/hxhome-XXXXXX";
        root_ = mkdtemp(pattern.data());
        setenv("HOME", root_.c_str(), 1);
        for (auto [name, sub] :
             {std::pair{"XDG_CONFIG_HOME", "/.config"}, std::pair{"XDG_DATA_HOME", "/.local/share"},
              std::pair{"XDG_RUNTIME_DIR", "/run"}}) {
            std::string dir = root_ + sub;
            std::filesystem::create_directories(dir);
            setenv(name, dir.c_str(), 1);
        }
        std::filesystem::create_directories(root_ + "/work");
        std::filesystem::current_path(root_ + "/work");
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::error_code ec;
        std::filesystem::current_path(started_, ec);
        std::filesystem::remove_all(root_, ec);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const char* qpa = getenv("QT_QPA_PLATFORM");
    if (!qpa || !*qpa) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHome);
    return RUN_ALL_TESTS();
}
