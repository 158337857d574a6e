// The update check's version file and the updater's download are held within their bounds:
// an answer past them fails the transfer, stops it early and leaves nothing half made.
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/EndlessPeer.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TempDir.h"
#include "tests/tools/UpdatePeers.h"
#include "tools/update/HttpClient.h"
#include "tools/update/UpdateCheck.h"
#include "tools/update/Updater.h"

namespace hx::test {
namespace {

std::string TooLarge(std::int64_t bound) {
    return "the answer is larger than " + std::to_string(bound) + " bytes";
}

// What a web server offers at one address: a file of the web server, or an endless answer.
struct Offer {
    const char* name;
    std::optional<EndlessAnswer> endless;
    std::int64_t servedBytes = 0;  // the size of the file served when not endless
    bool sizeSaid = true;          // the failure names the bound
};

struct UpdatePeerBoundsTest : ::testing::Test {
    TempDir data;
    QString dataFolder = QString::fromStdString(data.path() + "/");
    tools::HttpClient client;
    HttpPeer web;
    std::optional<EndlessPeer> endless;

    // The host that offers `offer` at `path`.
    std::string Offering(const Offer& offer, const std::string& path) {
        endless.reset();
        if (!offer.endless) {
            web.Serve(path, std::string(static_cast<std::size_t>(offer.servedBytes), 'v'));
            return web.host();
        }
        endless.emplace(*offer.endless);
        return endless->host();
    }
    void ExpectClosedOnThePeer() {
        if (endless) {
            EXPECT_EQ(endless->Stop(), std::vector<std::string>{"closed"});
        }
    }
};

TEST_F(UpdatePeerBoundsTest, AVersionFilePastItsBoundFailsTheCheckAndKeepsTheLastCopy) {
    const Offer offers[] = {
        {"a file one byte too long", std::nullopt, tools::kMaxVersionFileBytes + 1},
        {"a body without end", EndlessAnswer::HttpBody},
        {"headers without end", EndlessAnswer::HttpHeaders, 0, false},
    };
    for (const Offer& offer : offers) {
        SCOPED_TRACE(offer.name);
        WriteFile(data / tools::kVersionFileName, "2200\r\n");
        const std::string host = Offering(offer, tools::kVersionFilePath);
        PeakMemory memory;
        const tools::UpdateCheckOutcome outcome =
            tools::CheckForUpdate(client, host, dataFolder, nullptr);
        EXPECT_TRUE(memory.StayedBelow(test::kBoundedGrowth)) << memory.GrowthBytes();
        EXPECT_FALSE(outcome.file);
        EXPECT_FALSE(outcome.cancelled);
        EXPECT_FALSE(outcome.error.empty());
        if (offer.sizeSaid) {
            EXPECT_TRUE(outcome.error.ends_with(TooLarge(tools::kMaxVersionFileBytes)))
                << outcome.error;
        }
        EXPECT_EQ(ReadFile(data / tools::kVersionFileName), "2200\r\n");
        EXPECT_EQ(ListTreeText(data.path()), std::string(tools::kVersionFileName) + "\n");
        ExpectClosedOnThePeer();
    }
}

TEST_F(UpdatePeerBoundsTest, AnUpdaterPastItsBoundFailsTheDownloadAndLeavesNoFile) {
    const Offer offers[] = {
        {"a file one byte too long", std::nullopt, tools::kMaxUpdaterBytes + 1},
        {"a body without end", EndlessAnswer::HttpBody},
    };
    for (const Offer& offer : offers) {
        SCOPED_TRACE(offer.name);
        const std::string host = Offering(offer, "/dl/HXUPDATE.EXE");
        PeakMemory memory;
        const tools::UpdaterOutcome outcome =
            tools::DownloadUpdater(client, host + "/dl/HXUPDATE.EXE", dataFolder, {});
        EXPECT_TRUE(memory.StayedBelow(test::kBoundedGrowth)) << memory.GrowthBytes();
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(outcome.cancelled);
        EXPECT_TRUE(outcome.error.ends_with(TooLarge(tools::kMaxUpdaterBytes))) << outcome.error;
        EXPECT_EQ(ListTreeText(data.path()), "");
        ExpectClosedOnThePeer();
    }
}

}  // namespace
}  // namespace hx::test
