#include "engine/update/FolderPairRead.h"

#include "engine/copy/WriteRoot.h"
#include "engine/update/CopyLookup.h"
#include "engine/update/NameCase.h"
#include "platform/OpenFolder.h"

namespace hx::engine {

namespace {

void LookUpCopiesOf(FolderPairRead& read, const std::string& destRoot,
                    const std::string& destFolder, int nameCase, unsigned threads) {
    const std::vector<platform::DirEntry>& entries = *read.entries;
    read.copyNames.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].info.kind != platform::FileKind::Directory)
            read.copyNames[i] = ApplyNameCase(nameCase, entries[i].name);
    }
    // One look per file: a destination folder is not read as a whole, as it can hold far more
    // than this item (the flat layout puts every item into the root).
    const platform::OpenFolder destDir(WriteRootFor(CopyRoots{destRoot, ""}, destFolder),
                                       destFolder);
    read.copies = LookUpCopies(destDir, read.copyNames, threads);
}

}  // namespace

FolderPairRead ReadFolderPair(const FolderReader& readFolder, const std::string& source,
                              const std::string& destRoot, const std::string& destFolder,
                              int nameCase, unsigned threads) {
    FolderPairRead read{readFolder(source), {}, {}};
    if (read.entries) LookUpCopiesOf(read, destRoot, destFolder, nameCase, threads);
    return read;
}

FolderPairRead FilePairRead(platform::DirEntry entry, const std::string& destRoot,
                            const std::string& destFolder, int nameCase) {
    FolderPairRead read{std::vector<platform::DirEntry>{std::move(entry)}, {}, {}};
    LookUpCopiesOf(read, destRoot, destFolder, nameCase, 0);
    return read;
}

}  // namespace hx::engine
