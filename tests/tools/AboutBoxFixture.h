/*
 * Gives the version dialog tests a fixture that owns a temporary data folder, a recording tool
 * host over it, and an HTTP peer whose host is written into the settings as UpdateHost. It also
 * owns a fresh Ed25519 signer whose public key goes to each dialog that Make builds. Find, Text
 * and Button look up named child widgets, and LocalCopy reads the version file the dialog may have
 * stored in the data folder.
 */
#pragma once

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "common/settings/ProgramSettings.h"
#include "tests/support/TempDir.h"
#include "tests/tools/RecordingToolHost.h"
#include "tests/tools/UpdatePeers.h"
#include "tools/TAboutBox.h"

namespace hx::test {

// An Ed25519 key pair made for one test, standing for the maker's.
class TestSigner {
public:
    TestSigner() {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), EVP_PKEY_CTX_free);
        EVP_PKEY* made = nullptr;
        // Failures are reported with EXPECT, so the constructor still runs to its end.
        EXPECT_EQ(EVP_PKEY_keygen_init(context.get()), 1);
        EXPECT_EQ(EVP_PKEY_keygen(context.get(), &made), 1);
        key_.reset(made);
        // length goes in as the buffer's size and comes back as the number of bytes written; an
        // Ed25519 raw public key is 32 bytes.
        size_t length = publicKey.size();
        EXPECT_EQ(EVP_PKEY_get_raw_public_key(key_.get(), publicKey.data(), &length), 1);
    }
    std::string Sign(const std::string& data) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                        EVP_MD_CTX_free);
        EXPECT_EQ(EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get()), 1);
        // Ed25519 signatures are 64 bytes, so the buffer needs no resizing after signing.
        std::string signature(64, '\0');
        size_t length = signature.size();
        EXPECT_EQ(EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()),
                                 &length, reinterpret_cast<const unsigned char*>(data.data()),
                                 data.size()),
                  1);
        return signature;
    }
    tools::UpdateKey publicKey{};

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_{nullptr, EVP_PKEY_free};
};

// The version dialog over a recording host, with the data folder, settings and a web server of
// this test.
struct AboutBoxFixture : ::testing::Test {
    TempDir data;
    // Declared after data so the folder exists when the host is built; the path given ends in "/".
    RecordingToolHost host{QString::fromStdString(data.path() + "/")};
    HttpPeer web;
    TestSigner signer;
    int quits = 0;

    // Points the dialog's update check at this test's web peer before any test makes a dialog.
    AboutBoxFixture() { Setting("UpdateHost", web.host()); }

    void Setting(const char* name, const std::string& value) {
        ASSERT_TRUE(host.Store().WriteText(common::kSettingsKey, name, value).ok());
    }
    std::unique_ptr<tools::TAboutBox> Make() {
        tools::AboutBoxParts parts;
        parts.updateKey = signer.publicKey;
        parts.quit = [this] { ++quits; };
        // Fixed memory figures of 8 GiB and 3 GiB keep the dialog's text independent of the
        // machine.
        parts.memory = platform::MemoryStatus{8ull << 30, 3ull << 30};
        auto box = std::make_unique<tools::TAboutBox>(host, parts);
        box->show();
        return box;
    }
    template <class T>
    static T& Find(QWidget& box, const char* name) {
        T* child = box.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }
    static QString Text(QWidget& box, const char* name) { return Find<QLabel>(box, name).text(); }
    static QPushButton& Button(QWidget& box, const char* name) {
        return Find<QPushButton>(box, name);
    }
    // The local copy of the version file; "<none>" when there is none.
    std::string LocalCopy() const {
        std::ifstream in(data / "HXCurrentVersion.txt", std::ios::binary);
        if (!in) return "<none>";
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace hx::test
