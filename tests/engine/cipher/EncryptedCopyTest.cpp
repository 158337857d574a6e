/*
 * Tests the engine's encrypting and decrypting file copies end to end in a temporary folder.
 * EncryptCopyFile and DecryptCopyFile run through an Engine bound to a RecordingHost, which
 * records progress, captions and the run's error code. Blowfish in CBC mode with padding makes
 * every cipher file a whole number of 8-byte blocks, so several tests edit or cut cipher text and
 * predict the result from the chaining. The failure tests share one rule: a refused, cancelled or
 * failed copy leaves the old destination as it was and leaves no temporary file, which
 * ListTreeText shows. A FaultyFileSystem given to a second Engine injects read, write, commit and
 * in-place rewrite events.
 */
#include "engine/cipher/EncryptedCopy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <vector>

#include "engine/cipher/BlowFish.h"
#include "engine/cipher/CipherKey.h"
#include "engine/cipher/FileCipher.h"
#include "engine/copy/FileCopyCore.h"
#include "platform/Attributes.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TempDir.h"

namespace hx::engine {
namespace {

using test::ListTreeText;
using test::ReadFile;
using test::WriteFile;

// Gives repeatable bytes whose pattern does not come back every 256 bytes. Byte i is i*131 plus
// i/256, cut to a char, so byte 1 is 131 and byte 256 is 1 rather than 0.
std::string PatternText(std::size_t n) {
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>(i * 131 + i / 256);
    return bytes;
}

class EncryptedCopyTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::RecordingHost host;
    Engine engine{host};
    // Both keys are full cipher key texts derived from an MD5 of a password. "secret" and "Secret"
    // differ only in case, and the tests below require them to give different files.
    const std::string key = *DeriveCipherKey(*MD5HexUpper("secret"));
    const std::string otherKey = *DeriveCipherKey(*MD5HexUpper("Secret"));

    std::string Src() { return dir / "src.bin"; }
    std::string Enc() { return dir / "enc.bin"; }
    std::string Dec() { return dir / "dec.bin"; }

    // The file cipher without its padding, to see or make the bare blocks.
    static std::unique_ptr<TCrypt_CBC_MODE> Unpadded(const std::string& keyText) {
        // Uses the same Blowfish CBC cipher and the same FileCipherVector() starting vector as the
        // file cipher, but with PaddingMode::None, so EncryptFinal adds no block.
        return CreateWithKey<TCrypt_CBC_MODE>(keyText, std::make_unique<TBlowFish>(),
                                              PaddingMode::None, FileCipherVector());
    }

    // Cipher text of `plain` whose deciphered last byte is `last`.
    std::string CipherTextEndingIn(std::string plain, char last) {
        // The last byte is set before enciphering, so after decrypting it sits where the reader
        // takes the pad length from. Callers pass whole blocks, here 8 and 248 bytes.
        plain.back() = last;
        auto* bytes = reinterpret_cast<std::uint8_t*>(plain.data());
        // Enciphers the by-value copy in place, and that copy is returned as the cipher text.
        Unpadded(key)->EncryptFinal(bytes, bytes, plain.size());
        return plain;
    }
};

TEST_F(EncryptedCopyTest, EncryptedSizeIsTheNextWholeBlockAndDecryptingRestoresTheBytes) {
    // Each pair is a plain size and the expected cipher size. Padding always adds 1 to 8 bytes, so
    // 7 becomes 8, 8 becomes 16 and 8,192 becomes 8,200, while 0 bytes still give one padding
    // block of 8.
    const std::uint64_t sizes[][2] = {{0, 8},   {1, 8},       {7, 8},       {8, 16},
                                      {10, 16}, {8191, 8192}, {8192, 8200}, {8193, 8200}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s[0]);
        const std::string plain = PatternText(s[0]);
        WriteFile(Src(), plain);
        ASSERT_TRUE(EncryptCopyFile(engine, {}, Src(), Enc(), key));
        EXPECT_EQ(ReadFile(Enc()).size(), s[1]);
        ASSERT_TRUE(DecryptCopyFile(engine, {}, Enc(), Dec(), key));
        EXPECT_EQ(ReadFile(Dec()), plain);
    }
    // An error code of 0 after all the round trips and only three names in the folder mean no step
    // failed and no temporary file was left.
    EXPECT_EQ(host.run.LastErrorCode, 0);
    EXPECT_EQ(ListTreeText(dir.path()), "dec.bin\nenc.bin\nsrc.bin\n");
}

TEST_F(EncryptedCopyTest, CopiesCarryTimesModeAndAttributesAndShowProgress) {
    WriteFile(Src(), PatternText(20000));
    chmod(Src().c_str(), 0640);
    test::SetMtime(Src(), 1700000000);
    const bool attrs = platform::UserAttributesSupported(dir.path());
    if (attrs) {
        ASSERT_TRUE(platform::SetAttributes(Src(), platform::kAttrSystem | platform::kAttrArchive));
    }

    // Chunks are 8,192 bytes, so 20,000 bytes take three. After 8,192 and 16,384 bytes the file is
    // about 41 and 82 percent done, and the bar then returns to 0.
    ASSERT_TRUE(EncryptCopyFile(engine, {}, Src(), Enc(), key));
    // Three chunks: progress after the first two, then back at rest.
    EXPECT_EQ(host.fileProgress, (std::vector<int>{41, 82, 0, 0}));
    // The first caption names the file being processed; the second is the resting caption.
    EXPECT_EQ(host.captions,
              (std::vector<std::string>{"バックアップ先 src.bin 処理中...", "バックアップ先"}));
    // Encrypting leaves the key it used in the engine state.
    EXPECT_EQ(engine.state().CurrentCipherKey, key);
    ASSERT_TRUE(DecryptCopyFile(engine, {}, Enc(), Dec(), key));

    EXPECT_EQ(ReadFile(Dec()), PatternText(20000));
    // The plain copy made from Enc() has the same time and mode as the source, so DecryptCopyFile
    // passes on what EncryptCopyFile set on Enc().
    for (const std::string& copy : {Enc(), Dec()}) {
        struct stat st {};
        ASSERT_EQ(stat(copy.c_str(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, 1700000000) << copy;
        EXPECT_EQ(st.st_mode & 0777, 0640u) << copy;
        if (attrs) {
            // Only the low 8 bits of each attribute word are compared, as in every attribute check
            // here.
            EXPECT_EQ(platform::GetAttributes(copy) & 0xFFu, platform::GetAttributes(Src()) & 0xFFu)
                << copy;
        }
    }
}

TEST_F(EncryptedCopyTest, SameKeyGivesTheSameFileAnotherKeyAnother) {
    WriteFile(Src(), PatternText(100));
    // Encrypting twice with one key must give identical bytes, so nothing in the output varies
    // between runs. Changing only the password's case must change the output.
    ASSERT_TRUE(EncryptCopyFile(engine, {}, Src(), dir / "a", key));
    ASSERT_TRUE(EncryptCopyFile(engine, {}, Src(), dir / "b", key));
    ASSERT_TRUE(EncryptCopyFile(engine, {}, Src(), dir / "c", otherKey));
    EXPECT_EQ(ReadFile(dir / "a"), ReadFile(dir / "b"));
    EXPECT_NE(ReadFile(dir / "a"), ReadFile(dir / "c"));
}

TEST_F(EncryptedCopyTest, WrongKeyOrDamagedFileFailsAndKeepsTheGoodCopy) {
    // With 8,192 bytes the cipher text's last chunk is its padding block alone.
    for (std::size_t n : {1000, 8192}) {
        WriteFile(Src(), PatternText(n));
        ASSERT_TRUE(EncryptCopyFile(engine, {}, Src(), Enc(), key));
        const std::string good = ReadFile(Enc());
        // Both values of n are multiples of 8, so the last plain block is eight pad bytes of 8.
        // Index size-9 is the last byte of the block before it, and CBC decrypting XORs that byte
        // into the pad's last byte, turning 8 into 9, which is too long for a pad.
        std::string flipped = good;
        flipped[flipped.size() - 9] ^= 1;  // the padding's last byte, through the chaining
        struct Case {
            std::string what;
            std::string data;
            std::string key;
        };
        // Cutting one block off makes the pattern's own last byte the pad length. For 1,000 bytes
        // that is byte 999, value 56, which the test expects to be refused. An empty file is
        // refused too, since even 0 plain bytes encrypt to one block.
        std::vector<Case> cases = {
            {"cut at a block boundary", good.substr(0, good.size() - 8), key},
            {"cut to 0 bytes", "", key},
            {"one flipped bit", flipped, key},
        };
        // Each password differs from "secret" in case, in spacing or entirely. These particular
        // keys are each expected to be refused with EBADMSG, like the damaged files.
        for (const char* password : {"Secret", "secret ", "", "0", "password", "hx2000", "SECRET"})
            cases.push_back({std::string("key of ") + password, good,
                             *DeriveCipherKey(*MD5HexUpper(password))});
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(n) + " " + c.what);
            WriteFile(Enc(), c.data);
            // A plain copy already at the destination must survive every refusal untouched.
            WriteFile(Dec(), "good plain copy");
            // Resetting the code makes each case's EBADMSG its own.
            host.run.LastErrorCode = 0;
            EXPECT_FALSE(DecryptCopyFile(engine, {}, Enc(), Dec(), c.key));
            EXPECT_EQ(host.run.LastErrorCode, EBADMSG);
            EXPECT_EQ(ReadFile(Dec()), "good plain copy");
            EXPECT_EQ(ListTreeText(dir.path()), "dec.bin\nenc.bin\nsrc.bin\n");
        }
    }
}

// The format has no checksum: damage that leaves whole blocks and a valid-looking last block
// decrypts without an error. What it then gives is as narrow as the chaining makes it.
TEST_F(EncryptedCopyTest, DamageThatKeepsTheFormIsNotDetected) {
    std::string plain = PatternText(1000);
    plain[991] = '\x01';  // the last byte of block 123, as padding of one byte would be
    WriteFile(Src(), plain);
    ASSERT_TRUE(EncryptCopyFile(engine, {}, Src(), Enc(), key));
    const std::string good = ReadFile(Enc());
    std::string changed = good;
    changed[100] ^= 0x40;  // in block 12

    // CBC decrypting XORs cipher block 12 into plain block 13. So the bit flipped at byte 100
    // flips the same bit at byte 108, which is 100 + 8, while block 12 itself, bytes 96 to 103,
    // comes out garbled.
    std::string nextBlockFlipped = plain;
    nextBlockFlipped[108] ^= 0x40;  // the same bit of the next block
    struct Case {
        const char* what;
        std::string data;
        std::string expected;     // what decrypting gives, outside the garbled block
        std::size_t garbledFrom;  // the 8 garbled bytes; npos: none
    };
    // Cutting to 992 bytes keeps 124 whole blocks. The last plain byte, index 991, is the 1 set
    // above, so it reads as a one-byte pad and 991 bytes come back, with no error.
    const Case cases[] = {
        {"a changed byte inside", changed, nextBlockFlipped, 96},
        {"cut by whole blocks before a byte 1", good.substr(0, 992), plain.substr(0, 991),
         std::string::npos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Enc(), c.data);
        host.run.LastErrorCode = 0;
        ASSERT_TRUE(DecryptCopyFile(engine, {}, Enc(), Dec(), key));
        EXPECT_EQ(host.run.LastErrorCode, 0);
        std::string back = ReadFile(Dec());
        ASSERT_EQ(back.size(), c.expected.size());
        // The garbled block is first checked to differ, then overwritten with the expected bytes
        // so the rest can be compared whole.
        if (c.garbledFrom != std::string::npos) {
            EXPECT_NE(back.substr(c.garbledFrom, 8), plain.substr(c.garbledFrom, 8));
            back.replace(c.garbledFrom, 8, c.expected.substr(c.garbledFrom, 8));
        }
        EXPECT_EQ(back, c.expected);
    }
}

TEST_F(EncryptedCopyTest, MalformedCipherTextFailsAndWritesNothing) {
    struct Case {
        const char* what;
        std::string data;
    };
    // The 13 bytes are not whole blocks. The other two are whole blocks whose decrypted last byte
    // claims a pad of 9 in 8 bytes, or 255 in 248 bytes.
    const Case cases[] = {
        {"not whole blocks", PatternText(13)},
        {"padding longer than the data", CipherTextEndingIn(PatternText(8), char(9))},
        {"padding longer than all the data", CipherTextEndingIn(PatternText(248), char(255))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Here Src() holds the cipher text and Dec() an older plain copy.
        WriteFile(Src(), c.data);
        WriteFile(Dec(), "old");
        host.run.LastErrorCode = 0;
        EXPECT_FALSE(DecryptCopyFile(engine, {}, Src(), Dec(), key));
        EXPECT_EQ(host.run.LastErrorCode, EBADMSG);
        EXPECT_EQ(ReadFile(Dec()), "old");
        // Only the two written files remain, so no temporary file is left, and the caption returns
        // to rest even after a refusal.
        EXPECT_EQ(ListTreeText(dir.path()), "dec.bin\nsrc.bin\n");
        EXPECT_EQ(host.captions.back(), "バックアップ先");
    }
}

TEST_F(EncryptedCopyTest, SourceThatShrinksOrGrowsDuringTheCopyFails) {
    WriteFile(dir / "plain", PatternText(30000));
    // The 30,008-byte cipher file made here is the source for the decrypting cases.
    ASSERT_TRUE(EncryptCopyFile(engine, {}, dir / "plain", dir / "cipher", key));
    struct Case {
        bool encrypt;
        bool grow;
    };
    for (const Case c :
         {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.encrypt ? "encrypt" : "decrypt") +
                     (c.grow ? " grow" : " shrink"));
        WriteFile(Src(), ReadFile(dir / (c.encrypt ? "plain" : "cipher")));
        WriteFile(Dec(), "old");
        host.run.LastErrorCode = 0;
        // The hook runs at the first pump during the copy and then clears itself, so the source
        // changes exactly once: it grows by 5,000 bytes or is cut to 12,000.
        host.onPump = [&](test::RecordingHost&) {
            if (c.grow) {
                std::ofstream(Src(), std::ios::app | std::ios::binary) << std::string(5000, 'g');
            } else {
                ASSERT_EQ(truncate(Src().c_str(), 12000), 0);
            }
            host.onPump = nullptr;
        };
        const bool copied = c.encrypt ? EncryptCopyFile(engine, {}, Src(), Dec(), key)
                                      : DecryptCopyFile(engine, {}, Src(), Dec(), key);
        EXPECT_FALSE(copied);
        // Either direction reports kSourceChanged rather than a read or format error.
        EXPECT_EQ(host.run.LastErrorCode, kSourceChanged);
        EXPECT_EQ(ReadFile(Dec()), "old");
        EXPECT_EQ(ListTreeText(dir.path()), "cipher\ndec.bin\nplain\nsrc.bin\n");
    }
}

TEST_F(EncryptedCopyTest, SourceRewrittenInPlaceDuringTheCopyIsCopiedAgainOrFails) {
    // Two states of one file, plain and enciphered, of the same size.
    constexpr std::int64_t kTime = 1700000000;
    // Both states are 30,000 bytes, so both cipher states are 30,008 bytes, and the size cannot
    // show the change.
    const std::string plain[2] = {PatternText(30000), std::string(30000, 'n')};
    std::string cipher[2];
    for (int v = 0; v < 2; ++v) {
        WriteFile(dir / "plain", plain[v]);
        ASSERT_TRUE(EncryptCopyFile(engine, {}, dir / "plain", dir / "cipher", key));
        cipher[v] = ReadFile(dir / "cipher");
    }
    // After the first chunk of the first attempt, or of every attempt, the source takes its
    // second state and a time of its own.
    struct Case {
        bool encrypt;
        bool always;
    };
    for (const Case c :
         {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.encrypt ? "encrypt" : "decrypt") +
                     (c.always ? " rewritten every time" : " rewritten once"));
        // `from` holds the source's two states and `to` the output each should give, plain or
        // cipher depending on direction.
        const std::string* from = c.encrypt ? plain : cipher;
        const std::string* to = c.encrypt ? cipher : plain;
        WriteFile(Src(), from[0]);
        test::SetMtime(Src(), kTime);
        WriteFile(Dec(), "old");
        test::FaultyFileSystem faulty;
        Engine faultyEngine(host, faulty);
        int rewritten = 0;
        // The hook receives the path that was read. Only Src() is rewritten, and in the once case
        // only on the first attempt.
        faulty.AfterFirstRead([&](const std::string& path) {
            if (path != Src() || (!c.always && rewritten == 1)) return;
            ++rewritten;
            // Each rewrite keeps the size and sets the time to kTime plus the count. In the always
            // case, later rewrites write the same bytes and differ only in time, yet each must
            // still be caught.
            test::RewriteInPlace(Src(), from[1], kTime + rewritten);
        });
        host.run.LastErrorCode = 0;

        const bool copied = c.encrypt ? EncryptCopyFile(faultyEngine, {}, Src(), Dec(), key)
                                      : DecryptCopyFile(faultyEngine, {}, Src(), Dec(), key);

        EXPECT_EQ(copied, !c.always);
        // When the source is rewritten once, the second open reads a stable file. When it is
        // rewritten every time, three opens are made and then the copy gives up.
        EXPECT_EQ(faulty.openReadCalls, c.always ? 3 : 2);
        if (copied) {
            EXPECT_EQ(ReadFile(Dec()), to[1]);
            struct stat st {};
            ASSERT_EQ(stat(Dec().c_str(), &st), 0);
            // The copy carries the time of the state it read, kTime + 1.
            EXPECT_EQ(st.st_mtim.tv_sec, kTime + 1);
        } else {
            EXPECT_EQ(host.run.LastErrorCode, kSourceChanged);
            EXPECT_EQ(ReadFile(Dec()), "old");
        }
        EXPECT_EQ(ListTreeText(dir.path()), "cipher\ndec.bin\nplain\nsrc.bin\n");
        EXPECT_EQ(host.captions.back(), "バックアップ先");
    }
}

TEST_F(EncryptedCopyTest, CancelKeepsTheOldDestinationAndRecordsNoError) {
    WriteFile(dir / "plain", PatternText(30000));
    ASSERT_TRUE(EncryptCopyFile(engine, {}, dir / "plain", dir / "cipher", key));
    for (bool encrypt : {true, false}) {
        SCOPED_TRACE(encrypt ? "encrypt" : "decrypt");
        WriteFile(Dec(), "old");
        host.run.CancelRequested = false;
        host.fileProgress.clear();
        // Cancellation is requested at the first pump, inside the copy.
        host.onPump = [](test::RecordingHost& h) { h.run.CancelRequested = true; };
        const bool copied = encrypt ? EncryptCopyFile(engine, {}, dir / "plain", Dec(), key)
                                    : DecryptCopyFile(engine, {}, dir / "cipher", Dec(), key);
        EXPECT_FALSE(copied);
        // A cancel is not recorded as an error, so the code stays 0 while the old destination is
        // kept.
        EXPECT_EQ(host.run.LastErrorCode, 0);
        EXPECT_EQ(ReadFile(Dec()), "old");
        // Only the three files written here exist, so no temporary file remains.
        EXPECT_EQ(ListTreeText(dir.path()), "cipher\ndec.bin\nplain\n");
        EXPECT_EQ(host.fileProgress.back(), 0);
        EXPECT_EQ(host.captions.back(), "バックアップ先");
    }
}

TEST_F(EncryptedCopyTest, CancelBetweenChunksStopsTheStreamBeforeThePadding) {
    WriteFile(Src(), PatternText(30000));
    // Opening the streams by hand makes the partly written temporary file visible; a cancelled
    // copy would otherwise discard it, as the test above shows.
    auto in = platform::RealFileSystem().OpenRead(Src());
    auto out = platform::RealFileSystem().CreateReplacement(Enc());
    ASSERT_TRUE(in.ok() && out.ok());
    host.onPump = [](test::RecordingHost& h) { h.run.CancelRequested = true; };
    // CreateFileCipher is given only the engine, so the key goes into the engine state first.
    engine.state().CurrentCipherKey = key;

    auto written = CreateFileCipher(engine)->EncryptStream(**in, **out, host);

    // The stream stops with ECANCELED after the first chunk, before any padding block is written.
    EXPECT_EQ(written.error(), ECANCELED);
    struct stat st {};
    // The replacement is never committed, so its bytes are looked up through TempPath().
    ASSERT_EQ(stat((*out)->TempPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 8192);  // the first chunk, no padding block
}

TEST_F(EncryptedCopyTest, OpenCreateReadAndWriteFailuresKeepTheOldDestination) {
    struct Case {
        const char* what;
        int expected;
        std::function<void(test::FaultyFileSystem&)> arrange;
    };
    // Each arrangement makes one step fail: the source vanishes, the destination is made
    // read-only, writes fail after 5,000 bytes, reads fail after 9,000, or the final rename fails.
    const Case cases[] = {
        {"missing source", ENOENT, [&](auto&) { unlink(Src().c_str()); }},
        {"read-only destination", EACCES, [&](auto&) { chmod(Enc().c_str(), 0444); }},
        {"disk full", ENOSPC, [](auto& fs) { fs.FailWritesAfter(5000, ENOSPC); }},
        {"read error", EIO, [](auto& fs) { fs.FailReadsAfter(9000, EIO); }},
        {"rename fails", EXDEV, [](auto& fs) { fs.FailCommit(EXDEV); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Src(), PatternText(20000));
        // Undoes the read-only case's chmod so the next WriteFile can replace enc.bin.
        chmod(Enc().c_str(), 0644);
        WriteFile(Enc(), "old");
        test::FaultyFileSystem faulty;
        Engine faultyEngine(host, faulty);
        c.arrange(faulty);
        host.run.LastErrorCode = 0;

        EXPECT_FALSE(EncryptCopyFile(faultyEngine, {}, Src(), Enc(), key));

        EXPECT_EQ(host.run.LastErrorCode, c.expected);
        EXPECT_EQ(ReadFile(Enc()), "old");
        // The missing-source case deleted src.bin, so only enc.bin remains there.
        EXPECT_EQ(ListTreeText(dir.path()),
                  c.expected == ENOENT ? "enc.bin\n" : "enc.bin\nsrc.bin\n");
    }
}

TEST_F(EncryptedCopyTest, OnlyTheEncryptingCopyClearsTheSourcesArchiveBit) {
    if (!platform::UserAttributesSupported(dir.path())) GTEST_SKIP() << "no user xattrs";
    using platform::kAttrArchive;
    using platform::kAttrReadOnly;
    // With archive comparison and clearing on, encrypting clears the source's archive bit and
    // keeps its read-only bit. Decrypting with the same options leaves Enc()'s archive bit set.
    host.options.compareArchiveBit = true;
    host.options.clearArchiveBit = true;
    WriteFile(Src(), PatternText(100));
    ASSERT_TRUE(platform::SetAttributes(Src(), kAttrArchive | kAttrReadOnly));
    ASSERT_TRUE(EncryptCopyFile(engine, {}, Src(), Enc(), key));
    EXPECT_EQ(platform::GetAttributes(Src()) & 0xFFu, kAttrReadOnly);

    ASSERT_TRUE(platform::SetAttributes(Enc(), kAttrArchive));
    ASSERT_TRUE(DecryptCopyFile(engine, {}, Enc(), Dec(), key));
    EXPECT_EQ(platform::GetAttributes(Enc()) & 0xFFu, kAttrArchive);
}

}  // namespace
}  // namespace hx::engine
