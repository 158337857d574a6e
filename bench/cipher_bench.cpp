// Encrypting and decrypting a 256 MiB file with our Blowfish-CBC copies against
// `openssl enc -bf-cbc` on the same data, in the same run. Both read and write through the
// page cache; each figure is the best of several rounds.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/cipher/EncryptedCopy.h"
#include "engine/cipher/FileCipher.h"

namespace {

using namespace hx;

// Writes two uppercase hex digits per byte, high half first: bytes 0x4A 0x0F give "4A0F", the form
// openssl's -K and -iv take.
std::string ToHex(const unsigned char* bytes, std::size_t n) {
    std::string hex;
    for (std::size_t i = 0; i < n; ++i) {
        hex += "0123456789ABCDEF"[bytes[i] >> 4];
        hex += "0123456789ABCDEF"[bytes[i] & 15];
    }
    return hex;
}

// Forks and runs args[0], found through PATH. A child whose exec fails exits 127, so the result is
// true only for a child that ran and exited with 0.
bool Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Returns the shortest of `rounds` timings of `step`, starting from 1e30 so the first round always
// counts. A step that returns false ends the whole benchmark with exit code 1.
double BestSeconds(int rounds, const std::function<bool()>& step) {
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        bool ok = false;
        best = std::min(best, bench::Seconds([&] { ok = step(); }));
        if (!ok) {
            std::fprintf(stderr, "step failed\n");
            std::exit(1);
        }
    }
    return best;
}

// Compares two files one MiB at a time. Read sizes that differ in any chunk mean different
// lengths; both reaching the end together, with every chunk equal, means the same content.
bool SameContent(const std::string& a, const std::string& b) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    std::vector<char> ba(1 << 20), bb(1 << 20);
    for (;;) {
        fa.read(ba.data(), ba.size());
        fb.read(bb.data(), bb.size());
        if (fa.gcount() != fb.gcount()) return false;
        if (fa.gcount() == 0) return true;
        if (!std::equal(ba.begin(), ba.begin() + fa.gcount(), bb.begin())) return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the size in MiB from the first argument and shifts it by 20 into bytes: 256 gives
    // 268,435,456.
    const std::uint64_t size = (argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 256) << 20;
    const int rounds = 3;
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base && *base ? base : "/tmp") + "/hxbench-XXXXXX";
    if (!mkdtemp(folder.data())) return 1;
    const std::string plain = folder + "/plain", ours = folder + "/ours.enc",
                      theirs = folder + "/theirs.enc", oursBack = folder + "/ours.dec",
                      theirsBack = folder + "/theirs.dec";
    {
        std::ofstream out(plain, std::ios::binary);
        // Each write is one MiB of 32-bit xorshift output from a fixed seed, so every run encrypts
        // the same data. The size is a whole number of MiB, so the loop writes it exactly.
        std::vector<std::uint32_t> block(1 << 18);
        std::uint32_t x = 2463534242u;
        for (std::uint64_t done = 0; done < size; done += block.size() * 4) {
            for (auto& w : block)
                x ^= x << 13, x ^= x >> 17, x ^= x << 5, w = x;
            out.write(reinterpret_cast<const char*>(block.data()), block.size() * 4);
        }
    }

    // `openssl enc` keys Blowfish with 16 bytes; ours takes the key text's bytes as they are,
    // so a 16-character key text gives both the same key and the outputs can be compared.
    const std::string keyText = "HX2000bench-key!";
    // Our cipher's initialisation vector, handed to openssl as -iv so both start CBC from the same
    // block.
    const auto vector = engine::FileCipherVector();
    const std::string keyHex =
        ToHex(reinterpret_cast<const unsigned char*>(keyText.data()), keyText.size());
    const std::string ivHex = ToHex(vector.data(), vector.size());
    auto openssl = [&](bool decrypt, const std::string& in, const std::string& out) {
        // Naming the legacy provider loads Blowfish; naming default as well keeps the default
        // provider, which an explicit -provider would otherwise leave out.
        std::vector<std::string> args = {"openssl",   "enc",     "-bf-cbc", "-provider", "legacy",
                                         "-provider", "default", "-K",      keyHex,      "-iv",
                                         ivHex,       "-in",     in,        "-out",      out};
        // -d goes in right after "enc", turning the same command into a decryption.
        if (decrypt) args.insert(args.begin() + 2, "-d");
        return Run(args);
    };

    bench::NullHost host;
    engine::Engine engine(host);
    const double oursEnc = BestSeconds(
        rounds, [&] { return engine::EncryptCopyFile(engine, {}, plain, ours, keyText); });
    const double theirsEnc = BestSeconds(rounds, [&] { return openssl(false, plain, theirs); });
    const double oursDec = BestSeconds(
        rounds, [&] { return engine::DecryptCopyFile(engine, {}, ours, oursBack, keyText); });
    // openssl decrypts our ciphertext, not its own, so this also shows that openssl reads what we
    // write.
    const double theirsDec = BestSeconds(rounds, [&] { return openssl(true, ours, theirsBack); });

    // Checks for identical ciphertexts and for both decryptions matching the plain file. A
    // mismatch is printed as NO and gives exit code 1.
    const bool same =
        SameContent(ours, theirs) && SameContent(oursBack, plain) && SameContent(theirsBack, plain);
    // Uses decimal megabytes, so 256 MiB is 268.4 MB. A ratio above 1 means ours took less time.
    const double mb = static_cast<double>(size) / 1e6;
    std::printf("file: %llu MiB, best of %d rounds, outputs identical: %s\n",
                static_cast<unsigned long long>(size >> 20), rounds, same ? "yes" : "NO");
    std::printf("encrypt  ours %7.1f MB/s   openssl enc %7.1f MB/s   ratio %.2f\n", mb / oursEnc,
                mb / theirsEnc, theirsEnc / oursEnc);
    std::printf("decrypt  ours %7.1f MB/s   openssl enc %7.1f MB/s   ratio %.2f\n", mb / oursDec,
                mb / theirsDec, theirsDec / oursDec);
    std::filesystem::remove_all(folder);
    return same ? 0 : 1;
}
