/*
 * Checks where the program's data and settings folders resolve from the environment and how the
 * data folder is created. An absolute XDG_DATA_HOME is used as given, while an empty or relative
 * one falls back to the home folder. A relative HOME is replaced by the account's home from the
 * password database. The created folder allows its owner alone.
 */
#include "common/paths/DataFolder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "common/settings/SettingsStore.h"

namespace hx::common {
namespace {

TEST(DataFolder, FollowsXdgDataHomeAndFallsBackToTheHomeFolder) {
    const std::string home = getenv("HOME");
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(ProgramFolder(), "/srv/data/hx2000/");
    // An empty value and a relative one both fall back, just as an unset one does below.
    for (const char* ignored : {"", "relative/data"}) {
        setenv("XDG_DATA_HOME", ignored, 1);
        EXPECT_EQ(ProgramFolder(), home + "/.local/share/hx2000/") << ignored;
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ProgramFolder(), home + "/.local/share/hx2000/");
}

// A value that would depend on the folder the program starts in is never used: the account's
// home folder stands in.
TEST(DataFolder, NeitherARelativeHomeNorARelativeXdgValueIsUsed) {
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    std::string accountHome = account->pw_dir;
    // The account's home may or may not end in a slash; one is added so the expected paths match
    // either way.
    if (accountHome.back() != '/') accountHome += '/';
    setenv("XDG_DATA_HOME", "reldata", 1);
    setenv("XDG_CONFIG_HOME", "relconf", 1);
    for (const char* home : {"relhome", "", "./"}) {
        SCOPED_TRACE(home);
        setenv("HOME", home, 1);
        EXPECT_EQ(ProgramFolder(), accountHome + ".local/share/hx2000/");
        EXPECT_EQ(SettingsStore::UserFolder(), accountHome + ".config/hx2000");
    }
}

TEST(DataFolder, IsCreatedForThisUserAlone) {
    const std::string home = getenv("HOME");
    setenv("XDG_DATA_HOME", (home + "/new/share").c_str(), 1);
    ASSERT_TRUE(MakeProgramFolder().ok());
    struct stat st;
    ASSERT_EQ(stat((home + "/new/share/hx2000").c_str(), &st), 0);
    // Only the owner's read, write and search bits may be set; group and others get none.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(MakeProgramFolder().ok());  // an existing folder is fine
}

}  // namespace
}  // namespace hx::common
