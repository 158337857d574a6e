/*
 * Watches a run's destination root by its device and inode. The first look at a root records its
 * identity and pins it, and each later look compares the folder now under that name with that
 * identity. A root that is gone or replaced sets DestRootLost and writes one error line; from then
 * on every check fails before looking again. DestinationRootPins switches watching on for one item
 * from the run's setting, and when it ends it switches watching off and drops the pins.
 */
#include "engine/copy/DestinationRoot.h"

#include "engine/base/ResultLines.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

platform::FolderIdentity IdentityOf(const platform::FileInfo& info) {
    return {static_cast<std::uint64_t>(info.device), static_cast<std::uint64_t>(info.inode)};
}

// "バックアップを中止しました（バックアップ先がなくなりました）  R": pane, error count, error
// log. The copies that fail beneath it are not told one by one.
void WriteRootLost(Engine& engine, const std::string& root) {
    engine.state().DestRootLost = true;
    const std::string text = "バックアップを中止しました（バックアップ先がなくなりました）  " +
                             platform::DisplayPath(platform::WithoutTrailingSep(root));
    WriteErrorLines(engine, text, text);
}

void Pin(EngineState& state, const std::string& root, const platform::FolderIdentity& identity) {
    if (state.RootPins.contains(root)) return;
    state.RootPins.emplace(
        root, std::make_unique<platform::PinnedRoot>(root, identity.device, identity.inode));
}

// With `remember` false, a root not yet found holds without a look. A root found before holds only
// while stat gives the same pair: found as (5, 12) and now (1, 40) after an unmount means lost.
bool Holds(Engine& engine, const std::string& root, bool remember) {
    EngineState& state = engine.state();
    if (!state.ItemWatchesDestRoot) return true;
    if (state.DestRootLost) return false;
    auto found = state.FoundDestRoots.find(root);
    if (found == state.FoundDestRoots.end() && !remember) return true;
    // The root as named: the user may reach it through a link of their own.
    auto now = platform::StatFolder(root);
    if (found == state.FoundDestRoots.end()) {
        if (now) {
            state.FoundDestRoots.emplace(root, IdentityOf(*now));
            Pin(state, root, IdentityOf(*now));
        }
        return true;
    }
    if (now && IdentityOf(*now) == found->second) {
        if (remember) Pin(state, root, found->second);
        return true;
    }
    WriteRootLost(engine, root);
    return false;
}

}  // namespace

bool KeepsDestinationRoot(Engine& engine, const std::string& root) {
    return Holds(engine, root, true);
}

bool DestinationRootHolds(Engine& engine, const std::string& root) {
    return Holds(engine, root, false);
}

bool DestinationRootLost(Engine& engine) {
    return engine.state().ItemWatchesDestRoot && engine.state().DestRootLost;
}

DestinationRootPins::DestinationRootPins(Engine& engine) : engine_(engine) {
    engine.state().ItemWatchesDestRoot = engine.state().RunWatchesDestRoots;
}

DestinationRootPins::~DestinationRootPins() {
    engine_.state().ItemWatchesDestRoot = false;
    engine_.state().RootPins.clear();
}

}  // namespace hx::engine
