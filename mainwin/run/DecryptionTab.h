#pragma once

#include <QStringList>
#include <functional>
#include <string>

#include "common/pattern/Pattern.h"
#include "engine/Engine.h"
#include "mainwin/run/RunView.h"

namespace hx::mainwin::run {

// Decrypts one file into a target; empty: the engine's decrypting copy.
using DecryptFileFn = std::function<bool(engine::Engine&, const std::string& source,
                                         const std::string& target, const std::string& keyText)>;

// The decryption page: the typed password's primary key shown as it is typed (the password
// itself is never kept), and chosen encrypted files decrypted into "(復号済)" + their name
// beside them with the cipher key the runs derive. It holds the window's run gate throughout,
// so no run, restore or other decryption starts inside it.
class DecryptionTab {
public:
    explicit DecryptionTab(RunView view, DecryptFileFn decryptFile = {});

    void Medit_crypt_keyChange();
    // `shown`: the window's pattern at the click; the file choice starts in its destination.
    void Button_decodeClick(const common::Pattern& shown);

private:
    // The key text for the shown primary key; empty after telling the user why there is none.
    std::string CipherKeyText();
    void DecryptFiles(const QStringList& files, const std::string& keyText);

    RunView view_;
    DecryptFileFn decryptFile_;
    engine::Engine engine_;
    // The password holds a character CP932 cannot represent, so it has no primary key.
    bool passwordUnrepresentable_ = false;
};

}  // namespace hx::mainwin::run
