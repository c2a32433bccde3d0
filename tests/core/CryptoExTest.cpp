#include "CryptoTestKeys.h"

#include "core/Binary.h"
#include "core/CryptoEx.h"
#include "core/RapidJsonEx.h"
#include "core/Str.h"

#include "device/CallRecorder.h"
#include "device/DesktopJava.h"
#include "device/JavaLayer.h"
#include "device/JavaNames.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using coretest::base64;
using coretest::Bytes;
using coretest::CryptoTestKeys;
using coretest::md5Hex;
using coretest::unbase64;
using device::CallRecorder;
using device::JavaLayer;
namespace java = device::java;

namespace {

// Waiting comes first, so that work still queued on the Java thread cannot record calls or use
// methods after they have been reset.
void resetJava()
{
    JavaLayer::getInstance()->waitForJavaThread();
    JavaLayer::getInstance()->restoreDesktopMethods();
    device::DesktopJava::getInstance()->reset();
    CallRecorder::getInstance()->clear();
}

// Puts a folder in front of the search paths while it lives.
class SearchPathScope final {
public:
    // Saves the whole list and not just the added folder, so scopes that overlap must end in the
    // reverse order of their start.
    explicit SearchPathScope(const std::string& dir)
        : m_saved(engine::FileUtils::getInstance()->getSearchPaths())
    {
        engine::FileUtils::getInstance()->addSearchPath(dir, true);
    }
    ~SearchPathScope() { engine::FileUtils::getInstance()->setSearchPaths(m_saved); }

private:
    std::vector<std::string> m_saved;
};

std::string text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Uses EXPECT because the ASSERT macros need a function that returns void. Text that does not
// parse is reported and then read as the empty map.
VariantMap parsedMap(const std::string& json)
{
    Variant parsed;
    EXPECT_TRUE(RapidJsonEx::parseJson(json, parsed)) << json;
    return parsed.isMap() ? parsed.getMap() : VariantMap();
}

// Adds up the RSA calls that sealing and opening can make. Zero after opening an envelope means it
// was refused before the Java layer was asked.
std::size_t javaRsaCalls()
{
    auto* recorder = CallRecorder::getInstance();
    return recorder->count("getPublicKeyBlockSize") + recorder->count("verify") + recorder->count("encrypt");
}

class CryptoExTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CryptoTestKeys::get().ready()) << "the openssl tool could not make the test keys";
        resetJava();
        m_paths = std::make_unique<SearchPathScope>(CryptoTestKeys::get().publicKeyDir());
        m_crypto = CryptoEx::create();
        ASSERT_TRUE(m_crypto);
        // create() loads the key through the Java layer, so the record is emptied again and the
        // tests count just their own calls.
        CallRecorder::getInstance()->clear();
    }
    void TearDown() override
    {
        m_crypto = nullptr;
        engine::AutoreleasePool::getInstance()->clear();
        // Harmless when the test has already dropped the scope, as CreateNeedsTheKeyFile does.
        m_paths.reset();
        resetJava();
    }

    // Sealing and opening are called through a const reference, so those methods must stay const
    // for the tests to build.
    const CryptoEx& crypto() const { return *m_crypto.get(); }

    std::unique_ptr<SearchPathScope> m_paths;
    engine::RefPtr<CryptoEx> m_crypto;
};

TEST(CryptoBinaryTest, OwnsAndCopiesItsBytes)
{
    // The zero in the middle shows that the given length counts and that the bytes are not read as
    // a C string.
    const char bytes[] = { 'a', 0, 'b' };
    Binary one(bytes, 3);
    ASSERT_FALSE(one.isNull());
    EXPECT_EQ(one.length(), 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(one.data()), 3), std::string(bytes, 3));

    Binary copy(one);
    // A copy has its own buffer at another address, so clearing or changing one cannot affect the
    // other.
    EXPECT_NE(copy.data(), one.data());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy.data()), 3), std::string(bytes, 3));
    Binary assigned;
    assigned = one;
    EXPECT_EQ(assigned.length(), 3);
    EXPECT_NE(assigned.data(), one.data());

    Binary moved;
    // Moving leaves the source null with length 0, not with a stale length.
    moved.move(one);
    EXPECT_TRUE(one.isNull());
    EXPECT_EQ(one.length(), 0);
    EXPECT_EQ(moved.length(), 3);

    auto heap = std::make_unique<std::uint8_t[]>(2);
    const std::uint8_t* raw = heap.get();
    Binary adopted;
    // Takes over the buffer without copying: the address noted before the move is the one found
    // afterwards.
    adopted.fastSet(std::move(heap), 2);
    EXPECT_EQ(adopted.data(), raw);
    adopted.clear();
    EXPECT_TRUE(adopted.isNull());

    struct Case {
        const void* bytes;
        int length;
    };
    // Null bytes with a length, and real bytes with length 0 or -1, all end as the same null
    // Binary. An empty but non-null value therefore cannot be made this way.
    for (const Case& c : { Case { nullptr, 3 }, Case { bytes, 0 }, Case { bytes, -1 } }) {
        Binary empty(c.bytes, c.length);
        EXPECT_TRUE(empty.isNull());
        EXPECT_EQ(empty.data(), nullptr);
        EXPECT_EQ(empty.length(), 0);
    }
    EXPECT_TRUE(Binary::Null.isNull());
}

TEST(CryptoBase64Test, EncodeAndDecode)
{
    struct Case {
        std::string plain;
        std::string encoded;
    };
    // The lengths cover each padding form: one byte gives two '=' signs, two bytes give one and
    // three bytes give none. The binary case has an explicit length of 3 because it starts with a
    // zero byte.
    const Case cases[] = {
        { "", "" },
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" },
        { "{}", "e30=" },
        { std::string("\0\xff\x10", 3), "AP8Q" },
        { "日本語", "5pel5pys6Kqe" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CryptoEx::base64Encode(c.plain.data(), c.plain.size()), c.encoded) << c.plain;
        std::unique_ptr<std::uint8_t[]> out;
        const int length = CryptoEx::base64Decode(c.encoded, out);
        // Decoding empty text succeeds with length 0 and a non-null buffer, which sets it apart
        // from failure, where the result is -1 and the buffer is null.
        ASSERT_EQ(length, static_cast<int>(c.plain.size())) << c.encoded;
        ASSERT_TRUE(out);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.get()), length), c.plain);
        // The buffer is one byte longer than the returned length, so text in it can be read as a C
        // string.
        EXPECT_EQ(out[static_cast<std::size_t>(length)], 0) << "NUL after the bytes";
        std::string text = "kept";
        EXPECT_TRUE(CryptoEx::base64Decode(std::string_view(c.encoded), text)) << c.encoded;
        EXPECT_EQ(text, c.plain);
    }
    // Null input gives empty text even with a length of 4, so the pointer is checked before the
    // length is used.
    EXPECT_EQ(CryptoEx::base64Encode(nullptr, 4), "");
}

TEST(CryptoBase64Test, DecodeIsStrict)
{
    // Some of these have a length that is a multiple of four, such as four spaces before "Zm9v",
    // so a length check alone would let them through. OpenSSL's EVP_DecodeBlock trims such outer
    // whitespace, and a decoder built on it has to refuse it separately. The URL-safe characters
    // '-' and '_' are refused too.
    for (const std::string& bad : std::initializer_list<std::string> {
             "Zg=", "Z===", "Zm9v\n", " Zm9v", "Zm9v!", "Zg==Zg==", "=Zg=", "Zm9-", "Zm9_", "A", "AB=C", "====",
            "    Zm9v", "Zm9v    ", "Zm9v\n\n\n\n", "Zm 9", "Zm9\xff", "Zm9\x01", std::string("Zm\0v", 4), "Zm9vZm9vZg=A", "Zm9v=Zg=" }) {
        // Starts with a buffer, and the text below with "kept", to show that a failed decode
        // clears the output and leaves no old value behind.
        std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[1]);
        EXPECT_EQ(CryptoEx::base64Decode(bad, out), -1) << bad;
        EXPECT_FALSE(out) << bad;
        std::string text = "kept";
        EXPECT_FALSE(CryptoEx::base64Decode(std::string_view(bad), text)) << bad;
        EXPECT_TRUE(text.empty()) << bad;
    }
}

// The last argument picks lower case when true. The tags rely on the lower-case form, since the
// other side compares the digest as text.
TEST(CryptoMd5Test, HexDigest)
{
    struct Case {
        std::string text;
        std::string lower;
    };
    const Case cases[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "{}", "99914b932bd37a50b983c5e7c90ae93b" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CryptoEx::MD5ToString(c.text.data(), c.text.size(), true), c.lower);
        std::string upper = c.lower;
        for (char& ch : upper) {
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
        EXPECT_EQ(CryptoEx::MD5ToString(c.text.data(), c.text.size(), false), upper);
    }
}

TEST_F(CryptoExTest, CreateNeedsTheKeyFile)
{
    // Takes away the key folder that SetUp put in front, which would otherwise satisfy the lookups
    // below.
    m_paths.reset();
    support::TempDir empty("no-key");
    {
        SearchPathScope scope(empty.path());
        // Makes sure no other search path holds a key file, so that the failure of create() really
        // is due to a missing file.
        EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename(CryptoEx::kPublicKeyFile), "");
        EXPECT_FALSE(CryptoEx::create());
    }
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before create() reads it.
        std::ofstream(empty.path() + CryptoEx::kPublicKeyFile) << "not a key";
        SearchPathScope scope(empty.path());
        EXPECT_FALSE(CryptoEx::create());
    }
    {
        SearchPathScope scope(CryptoTestKeys::get().publicKeyDir());
        // The key file is good here, so the missing Java method is the one cause of the failure.
        // Restoring it makes create() work in the same scope.
        JavaLayer::getInstance()->removeStaticMethod(java::kLoadPublicKey);
        EXPECT_FALSE(CryptoEx::create());
        JavaLayer::getInstance()->restoreDesktopMethods();
        EXPECT_TRUE(CryptoEx::create());
    }
}

TEST_F(CryptoExTest, SealingTheEmptyMapSealsTheTextOfTwoBraces)
{
    const VariantMap envelope = crypto().createRSAValueMap(VariantMap());
    ASSERT_EQ(envelope.size(), 2u);
    EXPECT_EQ(envelope.at("data").getString(), "e30=");
    const Bytes tag = unbase64(envelope.at("h").getString());
    // An RSA block is as long as the modulus: 256 bytes for a 2048-bit key.
    EXPECT_EQ(tag.size(), 256u);
    // The tag holds the 32 hex characters of the MD5 of "{}", not the 16 raw digest bytes.
    EXPECT_EQ(CryptoTestKeys::get().decrypt(tag), "99914b932bd37a50b983c5e7c90ae93b");
    EXPECT_EQ(CallRecorder::getInstance()->count("encrypt"), 1u);
}

TEST_F(CryptoExTest, SealingEveryFormTagsTheDigestOfItsJsonText)
{
    VariantMap map;
    map.emplace("own_id", "5");
    map.emplace("version", 3);
    map.emplace("list", VariantVector { 1, "two" });
    IntKeyVariantMap intMap;
    intMap.emplace(7, "seven");

    struct Case {
        const char* what;
        VariantMap envelope;
        std::string json;
    };
    // An integer key becomes a text key in the JSON, so 7 is expected as "7". The digest is
    // compared with the exact JSON text, and a change in key order or spacing would change it.
    const Case cases[] = {
        { "json text", crypto().createRSAValueMap(std::string("{\"a\":1}")), "{\"a\":1}" },
        { "map", crypto().createRSAValueMap(map), RapidJsonEx::createJson(map) },
        { "int-key map", crypto().createRSAValueMap(intMap), "{\"7\":\"seven\"}" },
        { "json of a map", parsedMap(crypto().createRSAJson(map)), RapidJsonEx::createJson(map) },
        { "json of an int-key map", parsedMap(crypto().createRSAJson(intMap)), "{\"7\":\"seven\"}" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.envelope.contains("data") && c.envelope.contains("h")) << c.what;
        EXPECT_EQ(text(unbase64(c.envelope.at("data").getString())), c.json) << c.what;
        EXPECT_EQ(CryptoTestKeys::get().decrypt(unbase64(c.envelope.at("h").getString())), md5Hex(c.json)) << c.what;
    }
    // The padding is random: two seals of one text carry different tags.
    EXPECT_NE(crypto().createRSAValueMap(map).at("h").getString(), crypto().createRSAValueMap(map).at("h").getString());
}

TEST_F(CryptoExTest, TheEnvelopeJsonHoldsDataThenTag)
{
    const std::string json = crypto().createRSAJson(VariantMap());
    // Only the start can be compared, as the tag that follows differs from one seal to the next.
    EXPECT_TRUE(json.starts_with("{\"data\":\"e30=\",\"h\":\"")) << json;
}

TEST_F(CryptoExTest, FormEncodedVariant)
{
    VariantMap map;
    map.emplace("text", "a b/c?");
    const std::string form = crypto().createRSAString(map);
    ASSERT_TRUE(form.starts_with("h=")) << form;
    // Base64 has no '&', so the first match is the separator. "h=" is 2 characters and "&data=" is
    // 6, which gives the offsets of the two parts.
    const std::size_t split = form.find("&data=");
    ASSERT_NE(split, std::string::npos);
    const std::string tag = form.substr(2, split - 2);
    const std::string data = form.substr(split + 6);
    const std::string json = RapidJsonEx::createJson(map);
    EXPECT_EQ(data, Str::urlEncode(base64(json)));
    // URL-decode the tag: every byte outside [A-Za-z0-9._-] is %XX.
    std::string decoded;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (tag[i] == '%') {
            decoded += static_cast<char>(std::stoi(tag.substr(i + 1, 2), nullptr, 16));
            // Skips the two hex digits, and the loop adds one more for the percent sign: "%2B"
            // takes three characters and yields '+'.
            i += 2;
        } else {
            decoded += tag[i];
        }
    }
    EXPECT_EQ(CryptoTestKeys::get().decrypt(unbase64(decoded)), md5Hex(json));
    const std::string empty = crypto().createRSAString(std::string("{}"));
    EXPECT_EQ(empty.substr(empty.find("&data=")), "&data=e30%3D");
}

TEST_F(CryptoExTest, RequestAndAnswerRoundTrip)
{
    VariantMap request;
    request.emplace("greeting", "こんにちは");
    request.emplace("count", 3);
    const VariantMap sealed = crypto().createRSAValueMap(request);

    // The server's side: check the tag, then answer with the same data, signed.
    const std::string json = text(unbase64(sealed.at("data").getString()));
    ASSERT_EQ(CryptoTestKeys::get().decrypt(unbase64(sealed.at("h").getString())), md5Hex(json));
    // The two directions use the key pair differently: a request tag is made with the public key
    // and decrypted, while an answer tag is made with the private key and verified.
    const VariantMap opened = crypto().createOriginalValueMap(CryptoTestKeys::get().sealAnswer(json));
    EXPECT_EQ(opened, request);
}

TEST_F(CryptoExTest, OpeningChecksTheTagFirst)
{
    const auto& keys = CryptoTestKeys::get();
    const std::string json = "{\"code\":1,\"name\":\"x\"}";
    const VariantMap good = keys.sealAnswer(json);
    const std::string data = good.at("data").getString();
    const std::string tag = good.at("h").getString();

    // A none Variant leaves its key out altogether, so the table can tell a missing entry from an
    // empty one.
    auto envelope = [](Variant data, Variant tag) {
        VariantMap map;
        if (!data.isNone()) {
            map.emplace("data", std::move(data));
        }
        if (!tag.isNone()) {
            map.emplace("h", std::move(tag));
        }
        return map;
    };
    std::string tamperedData = data;
    // Whatever stood there, the character changes and stays within the Base64 alphabet. The data
    // still decodes, and the refusal must come from the tag.
    tamperedData[4] = tamperedData[4] == 'A' ? 'B' : 'A';
    Bytes signature = unbase64(tag);
    // One flipped bit keeps the length right, so this case passes the length check and tests the
    // verification itself.
    signature[100] ^= 0x01;
    const std::string tamperedTag = base64(signature);
    Bytes shortSignature = unbase64(tag);
    shortSignature.pop_back();
    Bytes longSignature = unbase64(tag);
    longSignature.push_back(0);

    struct Case {
        const char* what;
        VariantMap envelope;
        VariantMap expected;
        // Whether opening gets as far as an RSA call. Envelopes with missing, empty, mistyped or
        // undecodable parts must be refused before that.
        bool reachesJava;
    };
    // "e30" lacks its padding, so its length is not a multiple of four, while "!!!!" has the right
    // length but characters outside the alphabet.
    const Case cases[] = {
        { "good", good, parsedMap(json), true },
        { "tampered data", envelope(tamperedData, tag), {}, true },
        { "tampered tag", envelope(data, tamperedTag), {}, true },
        { "another key's tag", CryptoTestKeys::other().sealAnswer(json), {}, true },
        { "tag one byte short", envelope(data, base64(shortSignature)), {}, true },
        { "tag one byte long", envelope(data, base64(longSignature)), {}, true },
        { "missing h", envelope(data, Variant()), {}, false },
        { "empty h", envelope(data, ""), {}, false },
        { "missing data", envelope(Variant(), tag), {}, false },
        { "empty data", envelope("", tag), {}, false },
        { "h not a text", envelope(data, 5), {}, false },
        { "data not Base64", envelope("e30", tag), {}, false },
        { "h not Base64", envelope(data, "!!!!"), {}, false },
        { "empty envelope", VariantMap(), {}, false },
    };
    for (const Case& c : cases) {
        // Clears the calls of the previous case, which would otherwise make a case that stops
        // early look as if it had reached Java.
        CallRecorder::getInstance()->clear();
        EXPECT_EQ(crypto().createOriginalValueMap(c.envelope), c.expected) << c.what;
        EXPECT_EQ(javaRsaCalls() > 0, c.reachesJava) << c.what;
    }
    // A signature of the wrong length never reaches "verify" itself.
    CallRecorder::getInstance()->clear();
    // The table expects an RSA call for this envelope, and "verify" is not it: the key's block
    // size is asked for first and the signature length compared with it.
    crypto().createOriginalValueMap(envelope(data, base64(shortSignature)));
    EXPECT_EQ(CallRecorder::getInstance()->count("verify"), 0u);
}

TEST_F(CryptoExTest, OpenedPayloads)
{
    // A top-level array opens as a map keyed by position, so its first element is found under "0".
    VariantMap array;
    array.emplace("0", 1);
    array.emplace("1", "two");
    array.emplace("2", VariantMap { { "k", true } });
    struct Case {
        std::string json;
        VariantMap expected;
    };
    // Scalars, null and broken JSON open to the empty map although they are signed correctly.
    // Callers thus cannot tell them from a genuine {} or from a refused tag.
    const Case cases[] = {
        { "{\"a\":{\"b\":[1,2]}}", parsedMap("{\"a\":{\"b\":[1,2]}}") },
        { "[1,\"two\",{\"k\":true}]", array },
        { "[]", {} },
        { "{}", {} },
        { "5", {} },
        { "\"text\"", {} },
        { "null", {} },
        { "{\"a\":", {} },
        { "not json", {} },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(crypto().createOriginalValueMap(CryptoTestKeys::get().sealAnswer(c.json)), c.expected) << c.json;
    }
}

TEST_F(CryptoExTest, AMissingEncryptMethodGivesAnEmptyTag)
{
    JavaLayer::getInstance()->removeStaticMethod(java::kEncrypt);
    EXPECT_TRUE(crypto().RSAEnc("x", 1).isNull());
    const VariantMap envelope = crypto().createRSAValueMap(VariantMap());
    // Sealing does not fail as a whole when encryption does: both keys are there, but "h" is empty
    // text. An envelope being returned is no proof that it was tagged.
    EXPECT_EQ(envelope.at("data").getString(), "e30=");
    EXPECT_EQ(envelope.at("h").getString(), "");
}

TEST_F(CryptoExTest, AMissingVerifyMethodRefusesEveryAnswer)
{
    // Opening fails closed: when the signature cannot be checked, a correctly signed answer is
    // refused as well.
    JavaLayer::getInstance()->removeStaticMethod(java::kVerify);
    EXPECT_EQ(crypto().createOriginalValueMap(CryptoTestKeys::get().sealAnswer("{\"a\":1}")), VariantMap());
    // Brings "verify" back first, so that the second half tests the missing block size method
    // alone.
    JavaLayer::getInstance()->restoreDesktopMethods();
    JavaLayer::getInstance()->removeStaticMethod(java::kGetPublicKeyBlockSize);
    EXPECT_EQ(crypto().createOriginalValueMap(CryptoTestKeys::get().sealAnswer("{\"a\":1}")), VariantMap());
}

// encode() and decode() are static and need neither key nor Java layer, hence no fixture. The
// envelope has "data" and no "h", so nothing here detects a changed payload.
TEST(CryptoLocalTest, EncodeAndDecodeWithoutTag)
{
    VariantMap map;
    map.emplace("a", 1);
    map.emplace("b", "text");
    const VariantMap encoded = CryptoEx::encode(map);
    ASSERT_EQ(encoded.size(), 1u);
    EXPECT_EQ(text(unbase64(encoded.at("data").getString())), RapidJsonEx::createJson(map));
    EXPECT_EQ(CryptoEx::decode(encoded), map);
    EXPECT_EQ(CryptoEx::encode(VariantMap()).at("data").getString(), "e30=");

    struct Case {
        const char* what;
        VariantMap envelope;
    };
    // An array is refused here, unlike in createOriginalValueMap(), which turns one into a map
    // with index keys.
    const Case cases[] = {
        { "no data", VariantMap() },
        { "data not a text", VariantMap { { "data", 5 } } },
        { "not Base64", VariantMap { { "data", "e30" } } },
        { "an array", VariantMap { { "data", base64(std::string("[1]")) } } },
        { "not JSON", VariantMap { { "data", base64(std::string("{x")) } } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CryptoEx::decode(c.envelope), VariantMap()) << c.what;
    }
}

} // namespace
