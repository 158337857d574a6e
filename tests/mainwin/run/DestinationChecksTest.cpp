/*
 * Checks the destination helpers against FakeVolumes and the real system volumes. It covers which
 * drive check a medium gets and how many write probes it takes, and the volume-label comparison.
 * It also covers the free-space and file-system columns and the mail lines they fill. The last two
 * tests use the real file system to show how mounts are described and found and how a write probe
 * behaves.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "mainwin/run/DestinationChecks.h"
#include "tests/mainwin/run/FakeVolumes.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin::run {
namespace {

TEST(DestinationChecks, DriveChecksByMedium) {
    struct Case {
        const char* name;
        bool removable, optical, writable, described;
        DriveCheck expected;
        int probes;
    } cases[] = {
        {"fixed disk", false, false, false, true, DriveCheck::Ok, 0},
        {"removable, writable", true, false, true, true, DriveCheck::Ok, 1},
        {"removable, not writable", true, false, false, true, DriveCheck::MediumNotReady, 1},
        {"optical, not writable", false, true, false, true, DriveCheck::OpticalRefused, 1},
        {"no file system", false, false, true, false, DriveCheck::NoRoot, 0},
    };
    // A fixed disk is never probed, removable and optical media are probed once each, and a path
    // without a description gives NoRoot without probing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeVolumes volumes;
        volumes.facts.removable = c.removable;
        volumes.facts.optical = c.optical;
        volumes.writable = c.writable;
        volumes.described = c.described;
        EXPECT_EQ(CheckDestinationDrive("/media/stick/backup", volumes), c.expected);
        EXPECT_EQ(volumes.probes, c.probes);
    }
    // A relative path has no root on the real volumes.
    EXPECT_EQ(CheckDestinationDrive("backup", platform::SystemVolumes()), DriveCheck::NoRoot);
}

TEST(DestinationChecks, VolumeLabel) {
    test::FakeVolumes volumes;
    volumes.facts.label = " BACKUP01 ";
    // With the check off, no mismatch is reported whatever the label.
    EXPECT_FALSE(VolumeLabelMismatch(false, "/media/stick", "OTHER", volumes));
    // Surrounding spaces on either side are ignored, but case is not, as the next line shows.
    EXPECT_FALSE(VolumeLabelMismatch(true, "/media/stick", "BACKUP01  ", volumes));
    EXPECT_TRUE(VolumeLabelMismatch(true, "/media/stick", "backup01", volumes));
    // A //server path is reported as a mismatch even when the label matches.
    EXPECT_TRUE(VolumeLabelMismatch(true, "//server/share/dir", "BACKUP01", volumes));
}

TEST(DestinationChecks, FreeSpaceColumnsAndMailLines) {
    test::FakeVolumes volumes;
    engine::TMailMsg mail;
    // Mode 1 shows bytes with thousands separators, and the first call only records the figure for
    // later differences.
    DestinationColumns bytes = ShowDestinationFreeSpace(1, "/media/stick/b", volumes, mail);
    EXPECT_EQ(bytes.freeSpace, "1,234,567 バイト");
    EXPECT_EQ(bytes.fileSystem, "vfat");
    EXPECT_EQ(mail.freeSpace, "バックアップ先 空き容量：/media/stick 1,234,567 バイト");
    EXPECT_EQ(mail.difference, "");  // the first display only remembers

    // The next call reports the change since the last one: 1,230,471 − 1,234,567 = −4,096.
    volumes.space->freeBytes = 1234567 - 4096;
    ShowDestinationFreeSpace(1, "/media/stick/b", volumes, mail);
    EXPECT_EQ(mail.difference, "バックアップ先 容量差分：/media/stick -4,096 バイト");

    volumes.space->freeBytes = 5ULL * 1024 * 1024 * 1024;
    // Mode 2 shows megabytes: 5 × 1024 × 1024 × 1024 bytes / 1,048,576 = 5,120 MB.
    DestinationColumns mega = ShowDestinationFreeSpace(2, "/media/stick/b", volumes, mail);
    EXPECT_EQ(mega.freeSpace, "約 5,120 MB");
    // The mail's free-space line still holds the previous call's figure, 1,234,567 − 4,096 =
    // 1,230,471.
    EXPECT_EQ(mail.freeSpace, "バックアップ先 空き容量：/media/stick 1,230,471 バイト");

    // With no space answer, both columns and the mail line say "取得不可"; a //server path gets the
    // same.
    volumes.space.reset();
    DestinationColumns failed = ShowDestinationFreeSpace(1, "/media/stick/b", volumes, mail);
    EXPECT_EQ(failed.freeSpace, "取得不可");
    EXPECT_EQ(failed.fileSystem, "取得不可");
    EXPECT_EQ(mail.freeSpace, "取得不可");
    EXPECT_EQ(ShowDestinationFreeSpace(1, "//server/share", volumes, mail).freeSpace, "取得不可");
}

TEST(SystemVolumes, DescribesTheFileSystemOfAPathNotYetMade) {
    test::TempDir dir;
    const platform::Volumes& volumes = platform::SystemVolumes();
    // Describe succeeds for a path whose folders do not exist yet.
    auto facts = volumes.Describe(dir / "not/yet/made");
    ASSERT_TRUE(facts.ok());
    EXPECT_FALSE(facts->mountPoint.empty());
    EXPECT_FALSE(facts->fsType.empty());
    EXPECT_TRUE(volumes.Space(dir.path()).ok());

    // The probe leaves nothing behind and never touches a file that is there.
    test::WriteFile(dir / "HXDUMMY.TMP", "keep");
    ASSERT_TRUE(volumes.ProbeWrite(dir.path()).ok());
    EXPECT_EQ(test::ListTreeText(dir.path()), "HXDUMMY.TMP\n");
    EXPECT_EQ(test::ReadFile(dir / "HXDUMMY.TMP"), "keep");
    // Root ignores folder permissions, so the refusal is checked only for other users.
    if (::geteuid() != 0) {
        ::chmod(dir.path().c_str(), 0500);
        // A folder without write permission makes the probe fail with EACCES.
        EXPECT_EQ(volumes.ProbeWrite(dir.path()).error(), EACCES);
        ::chmod(dir.path().c_str(), 0700);
    }
}

TEST(SystemVolumes, HoldingMountIsTheLongestWholePrefix) {
    const std::string points[] = {"/", "/media", "/media/stick", "/media/stick2"};
    // Matching goes by whole path parts, so "/media/stickx" falls under "/media" and not under
    // "/media/stick".
    EXPECT_EQ(platform::HoldingMount("/media/stick/b", points, 4), "/media/stick");
    EXPECT_EQ(platform::HoldingMount("/media/stickx", points, 4), "/media");
    EXPECT_EQ(platform::HoldingMount("/home", points, 4), "/");
}

}  // namespace
}  // namespace hx::mainwin::run
