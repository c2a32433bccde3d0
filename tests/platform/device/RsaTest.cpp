/*
 * Checks RsaPublicKey, directly and through the MainActivity facade, against the openssl
 * command-line tool and, where installed, Node. Keys makes one key pair and several unfit key
 * files in a temporary directory on first use, and the tests exchange data with the tools through
 * files there. Tags encrypted here are opened by a tool, and signatures checked here are made by
 * one, so an error shared by both directions of the code could not hide. The sizes of 256 are the
 * block of the test key in bytes.
 */
#include "device/CallRecorder.h"
#include "device/DesktopJava.h"
#include "device/JavaFacade.h"
#include "device/JavaLayer.h"
#include "device/JavaNames.h"
#include "device/RsaPublicKey.h"

#include "engine/FileUtils.h"
#include "support/Envelope.h"
#include "support/TestKeys.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <thread>

using namespace device;
using support::md5Hex;

namespace {

using Bytes = std::vector<std::uint8_t>;

// True only when the command exits with status 0. Its output is thrown away, so a caller learns
// that a tool failed but not why.
bool run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Single quotes keep the shell from splitting the path at spaces or expanding characters such as a
// dollar sign.
std::string shellQuoted(const std::string& path)
{
    return "'" + path + "'";
}

// A file that cannot be opened gives an empty result, the same as an empty file, so callers check
// the size or the content.
Bytes readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// Replaces earlier content completely, which matters because the tests write some file names more
// than once.
void writeFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// One key pair for the whole program, made at run time: no key is committed.
class Keys {
public:
    // The pair is made on the first call and then shared, because starting the tools for each test
    // would be slow. The directory lasts until the program ends.
    static Keys& get()
    {
        static Keys keys;
        return keys;
    }

    std::string dir() const { return m_dir.path(); }
    std::string privatePem() const { return dir() + "key.pem"; }
    std::string publicDer() const { return dir() + "public_key.der"; }
    bool ready() const { return m_ready; }

    // The server's answer tag over `digest`, made by the openssl tool.
    Bytes signWithCli(const std::string& digest, const std::string& name = "digest") const
    {
        // The name separates the files of different signatures. The result is read into memory
        // before returning, so using the default name again does not disturb an earlier signature.
        auto in = dir() + name + ".txt";
        auto out = dir() + name + ".sig";
        writeFile(in, bytesOf(digest));
        // The tool hashes the digest text with SHA-256 and signs that hash. The message is thus
        // the 32 hex characters themselves, not the 16 bytes they stand for.
        if (!run("openssl dgst -sha256 -sign " + shellQuoted(privatePem()) + " -out " + shellQuoted(out) + " "
                + shellQuoted(in)))
            return {};
        return readFile(out);
    }

    // Uses fixed file names, so it must not run on two threads at once. An empty result means that
    // the tool failed or that the plain text was empty.
    Bytes decryptWithCli(const Bytes& cipher) const
    {
        auto in = dir() + "cipher.bin";
        auto out = dir() + "plain.bin";
        writeFile(in, cipher);
        // Removes the output of an earlier call, so that its text cannot be taken for the result
        // of this one.
        std::remove(out.c_str());
        if (!run("openssl pkeyutl -decrypt -inkey " + shellQuoted(privatePem()) + " -in " + shellQuoted(in) + " -out "
                + shellQuoted(out)))
            return {};
        return readFile(out);
    }

private:
    Keys()
        : m_dir("device-rsa")
    {
        auto d = dir();
        // The chain stops at the first failure and leaves m_ready false. Order matters, since each
        // conversion reads a file made by an earlier step: ec.der comes from ec.pem. The PEM,
        // private and EC files serve only as unfit keys for the loader.
        m_ready = support::makeRsaKeyPair(d)
            && run("openssl pkey -in " + shellQuoted(privatePem()) + " -pubout -out " + shellQuoted(d + "public.pem"))
            && run("openssl pkey -in " + shellQuoted(privatePem()) + " -outform DER -out "
                + shellQuoted(d + "private.der"))
            && run("openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out " + shellQuoted(d + "ec.pem"))
            && run("openssl pkey -in " + shellQuoted(d + "ec.pem") + " -pubout -outform DER -out "
                + shellQuoted(d + "ec.der"));
    }

    support::TempDir m_dir;
    bool m_ready { false };
};

class RsaTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests may rely on the key
    // files being there.
    void SetUp() override { ASSERT_TRUE(Keys::get().ready()) << "the openssl tool could not make the test keys"; }

    // The caller owns the key. A failed load is reported here with its reason but still returns
    // null, because a fatal assertion cannot be used in a function that returns a value. Callers
    // therefore assert the pointer themselves.
    std::unique_ptr<RsaPublicKey> loadKey()
    {
        std::string error;
        auto key = RsaPublicKey::loadFromFile(Keys::get().publicDer(), &error);
        EXPECT_TRUE(key) << error;
        return key;
    }
};

TEST_F(RsaTest, TheKeyIsFoundThroughTheSearchPathsAndGivesItsBlockSize)
{
    auto* files = engine::FileUtils::getInstance();
    files->addSearchPath(Keys::get().dir());
    auto fullPath = files->fullPathForFilename("public_key.der");
    // Compares the whole path, so a file of the same name in another search directory would not
    // pass.
    ASSERT_EQ(fullPath, Keys::get().publicDer());
    std::string error;
    auto key = RsaPublicKey::loadFromFile(fullPath, &error);
    ASSERT_TRUE(key) << error;
    EXPECT_EQ(key->blockSize(), 256);
}

TEST_F(RsaTest, AnAnswerTagSignedByTheOpensslToolVerifies)
{
    auto key = loadKey();
    ASSERT_TRUE(key);
    auto json = std::string(R"({"code":1,"server_time":1460000000})");
    auto digest = md5Hex(json);
    ASSERT_EQ(digest.size(), 32u);
    auto signature = Keys::get().signWithCli(digest);
    ASSERT_EQ(signature.size(), 256u);
    EXPECT_TRUE(key->verify(bytesOf(digest), signature));

    // Another digest, a flipped bit or upper-case hex do not.
    EXPECT_FALSE(key->verify(bytesOf(md5Hex(json + " ")), signature));
    auto flipped = signature;
    // Changes one bit and keeps the length, so the refusal comes from the signature check itself
    // and not from a size check.
    flipped[100] ^= 0x01;
    EXPECT_FALSE(key->verify(bytesOf(digest), flipped));
    std::string upper = digest;
    for (auto& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The signature covers the characters of the digest, so "A" in place of "a" is different data
    // even though the hex value is the same.
    EXPECT_FALSE(key->verify(bytesOf(upper), signature));
}

TEST_F(RsaTest, ARequestTagMadeHereDecryptsWithTheOpensslTool)
{
    auto key = loadKey();
    ASSERT_TRUE(key);
    auto digest = md5Hex("{}");
    EXPECT_EQ(digest, "99914b932bd37a50b983c5e7c90ae93b");
    auto cipher = key->encrypt(bytesOf(digest));
    // The result is one full block, although the text has only 32 characters.
    ASSERT_EQ(cipher.size(), 256u);
    EXPECT_EQ(Keys::get().decryptWithCli(cipher), bytesOf(digest));
    // The padding is random: two tags of one digest differ, and both decrypt.
    auto again = key->encrypt(bytesOf(digest));
    EXPECT_NE(again, cipher);
    EXPECT_EQ(Keys::get().decryptWithCli(again), bytesOf(digest));
}

TEST_F(RsaTest, EncryptionTakesAtMostTheBlockLessElevenBytes)
{
    auto key = loadKey();
    ASSERT_TRUE(key);
    // The padding takes at least 11 bytes of the block, so 256 - 11 = 245 is the longest text. One
    // byte more gives an empty result and is not cut or split.
    Bytes longest(245, 'a');
    auto cipher = key->encrypt(longest);
    ASSERT_EQ(cipher.size(), 256u);
    EXPECT_EQ(Keys::get().decryptWithCli(cipher), longest);
    EXPECT_TRUE(key->encrypt(Bytes(246, 'a')).empty());
    EXPECT_TRUE(key->encrypt(Bytes(4096, 'a')).empty());
    // Empty input still fills a whole block, so an empty result can only mean failure.
    EXPECT_EQ(key->encrypt(Bytes {}).size(), 256u);
}

TEST_F(RsaTest, TheJavaLayerHoldsTheKeyForTheGame)
{
    auto* layer = JavaLayer::getInstance();
    // This fixture does not reset the Java layer, so the test does it here and again at its end.
    // The checks below need a desktop that holds no key.
    layer->restoreDesktopMethods();
    DesktopJava::getInstance()->reset();
    // 0 says that the method exists but no key is loaded. A missing method would give -1.
    EXPECT_EQ(MainActivity::getPublicKeyBlockSize(), 0);
    EXPECT_FALSE(MainActivity::verify(bytesOf("x"), Bytes(256)));
    EXPECT_TRUE(MainActivity::encrypt(bytesOf("x")).empty());

    ASSERT_TRUE(MainActivity::loadPublicKey(Keys::get().publicDer()));
    EXPECT_TRUE(DesktopJava::getInstance()->hasPublicKey());
    EXPECT_EQ(MainActivity::getPublicKeyBlockSize(), 256);
    auto digest = md5Hex(R"({"own_id":"1"})");
    auto cipher = MainActivity::encrypt(bytesOf(digest));
    EXPECT_EQ(Keys::get().decryptWithCli(cipher), bytesOf(digest));
    auto signature = Keys::get().signWithCli(digest);
    EXPECT_TRUE(MainActivity::verify(bytesOf(digest), signature));

    // A failed load keeps the key loaded before.
    EXPECT_FALSE(MainActivity::loadPublicKey(Keys::get().dir() + "missing.der"));
    EXPECT_EQ(MainActivity::getPublicKeyBlockSize(), 256);

    // encryptString uses the same key; the server can open it.
    auto sealed = MainActivity::encryptString("transfer-password");
    ASSERT_FALSE(sealed.empty());
    auto b64 = Keys::get().dir() + "sealed.b64";
    auto bin = Keys::get().dir() + "sealed.bin";
    // The sealed text is base64. It is decoded by the tool as well, so that the whole way back
    // runs outside the code under test.
    writeFile(b64, bytesOf(sealed + "\n"));
    ASSERT_TRUE(run("openssl base64 -d -A -in " + shellQuoted(b64) + " -out " + shellQuoted(bin)));
    EXPECT_EQ(Keys::get().decryptWithCli(readFile(bin)), bytesOf("transfer-password"));

    // Without the verify method the check fails.
    layer->removeStaticMethod(java::kVerify);
    EXPECT_FALSE(MainActivity::verify(bytesOf(digest), signature));
    layer->restoreDesktopMethods();
    DesktopJava::getInstance()->reset();
    CallRecorder::getInstance()->clear();
}

TEST_F(RsaTest, BadOrMissingKeyFilesFailWithAReason)
{
    auto d = Keys::get().dir();
    auto good = readFile(Keys::get().publicDer());
    ASSERT_FALSE(good.empty());
    // A complete key with one extra zero byte. The loader must insist that the key ends where the
    // data ends.
    auto trailing = good;
    trailing.push_back(0);
    writeFile(d + "trailing.der", trailing);
    writeFile(d + "truncated.der", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)));
    writeFile(d + "empty.der", Bytes {});
    writeFile(d + "garbage.der", bytesOf("this is not a key at all"));
    // 204800 bytes, each of them the DER sequence tag, so it starts like a key but is far larger
    // than one.
    writeFile(d + "huge.der", Bytes(200 * 1024, 0x30));

    const char* files[] = {
        "does-not-exist.der", // missing
        "", // the directory itself
        "empty.der",
        "garbage.der",
        "truncated.der",
        "trailing.der",
        "public.pem", // PEM text, not DER
        "private.der", // a private key
        "ec.der", // not RSA
        "huge.der",
    };
    // Each file must give both a null key and a reason. A null without text would leave the caller
    // with nothing to report.
    for (const char* name : files) {
        std::string error;
        auto key = RsaPublicKey::loadFromFile(d + name, &error);
        EXPECT_FALSE(key) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    EXPECT_FALSE(RsaPublicKey::loadFromFile("", &error));
    EXPECT_FALSE(error.empty());
    // The error pointer may be null, so a failure must not write through it unchecked.
    EXPECT_FALSE(RsaPublicKey::loadFromDer({}, nullptr));
}

TEST_F(RsaTest, GarbageKeyBytesNeverCrash)
{
    auto good = readFile(Keys::get().publicDer());
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(20240601);
    int loaded = 0;
    // Random bytes of many lengths.
    for (std::size_t length : { 1u, 2u, 3u, 16u, 31u, 64u, 128u, 200u, 294u, 295u, 512u, 1024u }) {
        for (int round = 0; round < 8; ++round) {
            Bytes bytes(length);
            for (auto& b : bytes)
                b = static_cast<std::uint8_t>(random());
            if (round == 0)
                bytes[0] = 0x30; // a DER sequence start, so parsing goes further
            loaded += RsaPublicKey::loadFromDer(bytes) ? 1 : 0;
        }
    }
    EXPECT_EQ(loaded, 0);
    // The real key with each byte changed in turn; whatever still parses must be usable.
    for (std::size_t i = 0; i < good.size(); ++i) {
        auto mutated = good;
        // Flips one bit per byte, moving through the bit positions: byte 10 gets bit 10 % 8 = 2,
        // which is 0x04.
        mutated[i] ^= static_cast<std::uint8_t>(1u << (i % 8));
        // Some changes still parse, for example one inside the modulus, so loading is allowed
        // here. Such a key must then work without crashing: its block has room beyond the 11 bytes
        // of padding, and it refuses a made-up signature.
        if (auto key = RsaPublicKey::loadFromDer(mutated)) {
            EXPECT_GT(key->blockSize(), 11);
            EXPECT_FALSE(key->verify(bytesOf("x"), Bytes(static_cast<std::size_t>(key->blockSize()), 0xAB)));
            // The result is ignored on purpose, since an altered key may or may not encrypt. What
            // counts is that the call returns.
            key->encrypt(bytesOf("0123456789abcdef0123456789abcdef"));
        }
    }
    // Every prefix of the real key fails.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(RsaPublicKey::loadFromDer(std::span(good.data(), n))) << n;
}

TEST_F(RsaTest, GarbageSignaturesAreRejected)
{
    auto key = loadKey();
    ASSERT_TRUE(key);
    auto digest = md5Hex(R"({"code":1})");
    auto signature = Keys::get().signWithCli(digest);
    ASSERT_EQ(signature.size(), 256u);
    std::mt19937 random(7);
    Bytes noise(256);
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(random());
    auto shortened = Bytes(signature.begin(), signature.end() - 1);
    auto lengthened = signature;
    lengthened.push_back(0);
    // Puts a zero in front and drops the last byte. The length stays 256, so the size alone does
    // not give it away.
    auto shifted = Bytes(1, 0);
    shifted.insert(shifted.end(), signature.begin(), signature.end() - 1);
    // A genuine signature by the same key, but over another digest. It must fail because the data
    // does not match, not because it is malformed.
    auto other = Keys::get().signWithCli(md5Hex("{}"), "other");

    struct Case {
        const char* label;
        Bytes signature;
    };
    const Case cases[] = {
        { "empty", {} },
        { "one byte", { 0x01 } },
        { "one byte short", shortened },
        { "one byte long", lengthened },
        { "shifted", shifted },
        { "all zero", Bytes(256, 0x00) },
        { "all ones", Bytes(256, 0xFF) },
        { "above the modulus", Bytes(256, 0xFE) },
        { "noise", noise },
        { "another digest's signature", other },
        { "twice the block", Bytes(512, 0x42) },
    };
    for (const auto& c : cases)
        EXPECT_FALSE(key->verify(bytesOf(digest), c.signature)) << c.label;
    // Data of any shape with the wrong signature, and the empty data.
    EXPECT_FALSE(key->verify({}, signature));
    EXPECT_FALSE(key->verify(Bytes(100000, 'z'), signature));
    // And the right one still verifies after all that.
    EXPECT_TRUE(key->verify(bytesOf(digest), signature));
}

TEST_F(RsaTest, OneKeyServesManyThreadsAtOnce)
{
    auto key = loadKey();
    ASSERT_TRUE(key);
    auto digest = md5Hex(R"({"thread":true})");
    auto signature = Keys::get().signWithCli(digest);
    std::vector<Bytes> ciphers(8);
    // Sized before the threads start, like the ciphers, so each thread writes its own element
    // without a lock and nothing is moved meanwhile.
    std::vector<int> verified(8, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                verified[t] += key->verify(bytesOf(digest), signature) ? 1 : 0;
                // A wrong signature that passes adds 100, so both kinds of error show in one
                // number: 20 means that all the right ones passed and no wrong one did, while a
                // single false pass would give 120.
                verified[t] += key->verify(bytesOf(digest), Bytes(256, 1)) ? 100 : 0;
                ciphers[t] = key->encrypt(bytesOf(digest));
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (std::size_t t = 0; t < 8; ++t) {
        EXPECT_EQ(verified[t], 20);
        // Decrypted after the threads have ended, since decryptWithCli uses the same files for
        // each call.
        EXPECT_EQ(Keys::get().decryptWithCli(ciphers[t]), bytesOf(digest));
    }
}

// The stand-in server signs and opens tags with Node's crypto: check the exact
// lines of the scheme RsaPublicKey.h describes.
TEST_F(RsaTest, NodeCryptoAgrees)
{
    if (!run("node --version"))
        GTEST_SKIP() << "node is not installed";
    auto key = loadKey();
    ASSERT_TRUE(key);
    auto d = Keys::get().dir();
    auto digest = md5Hex(R"({"code":1,"data":"node"})");
    auto cipher = key->encrypt(bytesOf(digest));
    writeFile(d + "node-tag.bin", cipher);
    writeFile(d + "node-digest.txt", bytesOf(digest));
    auto script = d + "node-check.js";
    // The script signs the digest for the C++ side to verify and opens the tag without letting the
    // library strip the padding. It expects 0, then 2, then no zero before index 10, which means
    // at least eight padding bytes, and the digest behind the first zero. With 32 characters in
    // 256 bytes that zero is at 256 - 32 - 1 = 223.
    auto source = std::string(R"JS(
const crypto = require('crypto');
const fs = require('fs');
const [keyPath, tagPath, digestPath, sigPath, okPath] = process.argv.slice(2);
const privateKey = fs.readFileSync(keyPath);
const md5hex = fs.readFileSync(digestPath).toString();
const tag = fs.readFileSync(tagPath);
const h = crypto.sign('sha256', Buffer.from(md5hex), privateKey);
fs.writeFileSync(sigPath, h);
const em = crypto.privateDecrypt({ key: privateKey, padding: crypto.constants.RSA_NO_PADDING }, tag);
const sep = em.indexOf(0, 2);
const ok = em[0] === 0 && em[1] === 2 && sep >= 10 && em.subarray(sep + 1).toString() === md5hex;
fs.writeFileSync(okPath, ok ? 'ok' : 'bad');
)JS");
    writeFile(script, bytesOf(source));
    ASSERT_TRUE(run("node " + shellQuoted(script) + " " + shellQuoted(Keys::get().privatePem()) + " "
        + shellQuoted(d + "node-tag.bin") + " " + shellQuoted(d + "node-digest.txt") + " " + shellQuoted(d + "node.sig")
        + " " + shellQuoted(d + "node.ok")));
    // The script writes its verdict to a file, so a tag with wrong padding shows as "bad", while a
    // script that does not run fails at the assertion above.
    EXPECT_EQ(readFile(d + "node.ok"), bytesOf("ok"));
    EXPECT_TRUE(key->verify(bytesOf(digest), readFile(d + "node.sig")));
}

} // namespace
