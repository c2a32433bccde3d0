#include "core/File.h"

#include "device/CallRecorder.h"
#include "device/DesktopJava.h"
#include "device/JavaLayer.h"
#include "device/JavaNames.h"
#include "engine/AtomicFileWriter.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/RecordFileWriter.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "support/TempDir.h"
#include "support/TestImages.h"
#include "support/TestZips.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <span>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;
using support::writeZip;
using support::ZipEntry;

// A file that cannot be opened gives an empty result, the same as an empty file, so callers check
// existence separately where it matters.
Bytes readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

void writeBytes(const std::string& path, const Bytes& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string readText(const std::string& path)
{
    // The record writer may still be busy with this path, so the read waits for it and does not
    // see an earlier state.
    engine::RecordFileWriter::getInstance()->wait(path);
    const Bytes bytes = readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Letters in no pattern, so that deflate keeps them large and a damaged
// stream cannot inflate to the same bytes.
std::string variedText(std::size_t size)
{
    std::string text(size, ' ');
    // The fixed seed gives the same text on every run. The letter is taken from the upper bits
    // because the low bits of such a generator repeat after a short cycle, and the unsigned
    // overflow wraps by definition.
    std::uint32_t seed = 12345;
    for (char& c : text) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>('a' + (seed >> 16) % 26);
    }
    return text;
}

void writeText(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    // Streaming a std::string writes its full length, so zero bytes inside the text reach the
    // file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The folder carries the name of the running test, so two tests never share files, and the Java
// layer is reset at both ends.
class FileTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetJava();
        m_writable = engine::FileUtils::getInstance()->getWritablePath();
        m_base = "file-test-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "/";
        // Removes what an interrupted earlier run may have left, since many tests compare the
        // complete folder tree.
        fs::remove_all(m_writable + m_base);
        fs::create_directories(m_writable + m_base);
    }
    void TearDown() override
    {
        // Autoreleased objects such as sprites go first, so they no longer hold textures when the
        // cache is emptied.
        engine::AutoreleasePool::getInstance()->clear();
        engine::TextureCache::getInstance()->removeAllTextures();
        fs::remove_all(m_writable + m_base);
        resetJava();
    }

    static void resetJava()
    {
        // The Java thread has to be idle first. A job still running could otherwise use the
        // methods while they are restored or record a call after the list was cleared.
        device::JavaLayer::getInstance()->waitForJavaThread();
        device::JavaLayer::getInstance()->restoreDesktopMethods();
        device::DesktopJava::getInstance()->reset();
        device::CallRecorder::getInstance()->clear();
    }

    // A name relative to the writable directory, inside this test's folder.
    std::string name(const std::string& relative) const { return m_base + relative; }
    // Its full path.
    std::string full(const std::string& relative) const { return m_writable + m_base + relative; }

    // Every file and directory below the folder, relative to it ("d/" for directories), sorted.
    static std::vector<std::string> tree(const std::string& folder)
    {
        std::vector<std::string> out;
        std::error_code ec;
        // Errors end the walk instead of throwing, so a folder that does not exist gives an empty
        // list. Links to directories are not entered and are listed without a slash.
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::string relative = it->path().lexically_relative(folder).string();
            out.push_back(it->is_directory() && !it->is_symlink() ? relative + "/" : relative);
        }
        // The order of directory iteration is unspecified, so comparing whole lists needs a sort.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Direct entries only, in no particular order, which is enough for counting them.
    static std::vector<std::string> topLevel(const std::string& folder)
    {
        std::vector<std::string> out;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            out.push_back(it->path().filename().string());
        }
        return out;
    }

    // Byte order is not reading order: '.' comes before '/', so "hostile.zip" sorts ahead of
    // "hostile/". Long expected lists are written naturally and passed through here to match tree.
    static std::vector<std::string> sorted(std::vector<std::string> list)
    {
        std::sort(list.begin(), list.end());
        return list;
    }

    // Paths are built by plain concatenation, so this and m_base both have to end with a slash.
    std::string m_writable;
    std::string m_base;
};

TEST_F(FileTest, CreateDirectory)
{
    EXPECT_TRUE(File::createDirectory(full("one")));
    EXPECT_TRUE(fs::is_directory(full("one")));
    EXPECT_TRUE(File::createDirectory(full("one"))) << "an existing directory";
    EXPECT_TRUE(File::createDirectory(full("a/b/c")));
    EXPECT_TRUE(fs::is_directory(full("a/b/c")));
    // Here a backslash is an ordinary character and gives one directory named "x\y". Names inside
    // archives are treated differently, as BackslashesAreSeparators shows.
    EXPECT_TRUE(File::createDirectory(full("x\\y")));
    EXPECT_TRUE(fs::is_directory(full("x\\y")));
    writeText(full("file"), "x");
    // A regular file in the way fails, both as the last part of the path and as a parent.
    EXPECT_FALSE(File::createDirectory(full("file")));
    EXPECT_FALSE(File::createDirectory(full("file/below")));
    EXPECT_FALSE(File::createDirectory(""));
}

TEST_F(FileTest, ExistenceChecks)
{
    support::TempDir package("file-package");
    writeText(package.path() + "Images/pic.png", "png");
    auto* files = engine::FileUtils::getInstance();
    // The search paths belong to the shared FileUtils, so they are put back before the test goes
    // on.
    const auto saved = files->getSearchPaths();
    files->addSearchPath(package.path());
    EXPECT_TRUE(File::fileExistsLocal("Images/pic.png"));
    EXPECT_FALSE(File::fileExistsLocal("Images/none.png"));
    files->setSearchPaths(saved);

    writeText(full("cached.dat"), "1");
    // The second argument of fileExistsCache selects this separate folder below the writable
    // directory. The two files have different names, so each lookup must succeed in one place and
    // fail in the other.
    writeText(m_writable + File::kSysFilesDir + name("private.dat"), "2");
    EXPECT_TRUE(File::fileExistsCache(name("cached.dat"), false));
    EXPECT_FALSE(File::fileExistsCache(name("cached.dat"), true));
    EXPECT_TRUE(File::fileExistsCache(name("private.dat"), true));
    EXPECT_FALSE(File::fileExistsCache(name("private.dat"), false));
    EXPECT_TRUE(File::fileExistsCache(m_base, false)) << "a directory exists too";
    // The private files lie outside this test's own folder, so TearDown would not remove them.
    fs::remove_all(m_writable + File::kSysFilesDir + m_base);
}

TEST_F(FileTest, ReadStringAndFileSize)
{
    // The length is given explicitly because building the string from the literal alone would stop
    // at the zero byte.
    writeText(full("text.txt"), std::string("ab\0cd", 5));
    writeText(full("empty.txt"), "");
    writeText(m_writable + File::kSysFilesDir + name("sys.txt"), "sys");
    EXPECT_EQ(File::readString(name("text.txt"), false), std::string("ab\0cd", 5));
    // A missing file reads as an empty text, so readString cannot tell it from an empty file.
    // getFileSize below can.
    EXPECT_EQ(File::readString(name("missing.txt"), false), "");
    EXPECT_EQ(File::readString(name("sys.txt"), true), "sys");

    struct Case {
        std::string name;
        bool inSysFiles;
        std::int64_t size;
    };
    // An empty file gives 0, while a missing file, a file looked up in the wrong place and a
    // directory all give -2.
    const Case cases[] = {
        { name("text.txt"), false, 5 },
        { name("empty.txt"), false, 0 },
        { name("missing.txt"), false, -2 },
        { name("sys.txt"), true, 3 },
        { name("sys.txt"), false, -2 },
        { m_base, false, -2 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(File::getFileSize(c.name, c.inSysFiles, "rb"), c.size) << c.name;
    }
    fs::remove_all(m_writable + File::kSysFilesDir + m_base);
}

TEST_F(FileTest, ReadAndWriteBinary)
{
    const std::uint32_t values[] = { 1, 2, 3 };
    ASSERT_TRUE(File::writeBinary(name("w/a/b/values.bin"), values, sizeof(std::uint32_t), 3, "wb"));
    const std::string writable = m_writable;
    std::vector<std::string> made;
    // writeBinary asks the Java side for one directory per level, from the outermost inwards. The
    // test's own folder is in the list although it already exists.
    for (const auto& call : device::CallRecorder::getInstance()->callsTo("makeDirectory")) {
        made.push_back(device::stringArgument(call.args, 0));
    }
    EXPECT_EQ(made,
        (std::vector<std::string> {
            writable + m_base, writable + name("w/"), writable + name("w/a/"), writable + name("w/a/b/") }));

    std::uint32_t back[3] {};
    EXPECT_TRUE(File::readBinary(name("w/a/b/values.bin"), back, sizeof(std::uint32_t), 3, "rb"));
    EXPECT_EQ(std::vector<std::uint32_t>(back, back + 3), (std::vector<std::uint32_t> { 1, 2, 3 }));
    std::uint32_t more[4] {};
    // The file holds 3 items of 4 bytes, so asking for 4 items is a short read and must count as a
    // failure.
    EXPECT_FALSE(File::readBinary(name("w/a/b/values.bin"), more, sizeof(std::uint32_t), 4, "rb"));
    EXPECT_FALSE(File::readBinary(name("w/missing.bin"), more, 1, 1, "rb"));

    ASSERT_TRUE(File::writeBinary(name("w/a/b/values.bin"), values, sizeof(std::uint32_t), 1, "ab"));
    // The append adds one more item: 12 + 4 = 16 bytes.
    EXPECT_EQ(File::getFileSize(name("w/a/b/values.bin"), false, "rb"), 16);

    // Without the Java side's directory creation the write finds no folder.
    device::JavaLayer::getInstance()->removeStaticMethod(device::java::kMakeDirectory);
    EXPECT_FALSE(File::writeBinary(name("new/dir/x.bin"), values, 1, 1, "wb"));
    // The folder for this one already exists, so the write works even without the Java method.
    EXPECT_TRUE(File::writeBinary(name("top.bin"), values, 4, 1, "wb"));
}

// Runs the write in a child process that may not grow a file beyond 4 KiB, so
// the write is cut short midway: killed by SIGXFSZ, or, with that signal
// ignored, failing with EFBIG. The child's wait status.
int writeCutShort(const std::function<bool()>& write, bool killed)
{
    // The limit applies to a whole process and cannot be tied to a single write, so a child takes
    // it and the test process stays unlimited. Files written by the child are visible here, its
    // changes in memory are not.
    const pid_t pid = ::fork();
    // The child leaves through _exit with 0 for a successful write and 1 for a failed one. A
    // normal exit would run the test program's own cleanup a second time.
    if (pid == 0) {
        // The default action of the signal ends the process. Once it is ignored, the write call
        // returns an error and the code under test gets the chance to clean up.
        if (!killed) {
            ::signal(SIGXFSZ, SIG_IGN);
        }
        rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered and the hard one stays as read. 4096 bytes is far below
        // the 64 KiB the callers write, so the limit is always hit.
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(write() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// Every whole-file write, cut short by a kill or a failing write, leaves the
// old content under the final name; only a killed one leaves its temporary.
TEST_F(FileTest, AWriteCutShortKeepsTheOldContent)
{
    const std::string data = variedText(64 * 1024);
    // The archive is made here, before any limit applies, so only its extraction is cut short.
    ASSERT_TRUE(writeZip(full("pack.zip"), { { "entry.bin", data } }));
    auto* files = engine::FileUtils::getInstance();
    // Here write gets a folder name ending in a slash and file is the name it produces there. For
    // unzip that is the name of the archive's entry.
    struct Writer {
        const char* what;
        std::function<bool(const std::string& folder)> write;
        std::string file;
    };
    const std::vector<Writer> writers = {
        { "writeBinary",
            [&](const std::string& folder) {
                return File::writeBinary(name(folder + "f"), data.data(), 1, data.size(), "wb");
            },
            "f" },
        { "writeDataToFile",
            [&](const std::string& folder) {
                return files->writeDataToFile(
                    std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), full(folder + "f"));
            },
            "f" },
        { "writeToFile",
            [&](const std::string& folder) {
                return files->writeToFile(engine::ValueMap { { "k", engine::Value(data) } }, full(folder + "f"));
            },
            "f" },
        { "unzip", [&](const std::string& folder) { return File::unzip(name("pack.zip"), name(folder), false); },
            "entry.bin" },
        { "writeBinary in a batch",
            [&](const std::string& folder) {
                engine::AtomicFileBatch batch;
                // Adding to a batch does not yet replace the target, so this counts as written
                // only if the commit also reports success for its one file.
                return File::writeBinary(name(folder + "f"), data.data(), data.size(), batch)
                    && batch.commit() == std::vector<bool> { true };
            },
            "f" },
    };
    for (const Writer& writer : writers) {
        for (const bool killed : { true, false }) {
            SCOPED_TRACE(std::string(writer.what) + (killed ? " killed" : " failing"));
            const std::string folder = std::string(writer.what) + (killed ? "-killed/" : "-failing/");
            // The old content must be in place first, because its survival is what the test
            // checks.
            writeText(full(folder + writer.file), "old");
            const int status = writeCutShort([&] { return writer.write(folder); }, killed);
            if (killed) {
                // The exact signal or exit code is checked, so a child that crashed for another
                // reason does not pass as a write cut short.
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
            } else {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
            }
            EXPECT_EQ(readText(full(folder + writer.file)), "old");
            std::vector<std::string> left = tree(full(folder));
            // Without the final name just the temporaries remain. A killed process cannot remove
            // its own, so one is expected, while a failing write has to clean up after itself.
            std::erase(left, writer.file);
            EXPECT_EQ(left.size(), killed ? 1u : 0u);
            for (const std::string& temporary : left) {
                EXPECT_TRUE(temporary.starts_with(writer.file + ".part-")) << temporary;
            }
            // This runs in the unlimited parent with the killed child's temporary still in the
            // folder, so a leftover must not get in the way of a later write.
            EXPECT_TRUE(writer.write(folder)) << "an unlimited write replaces it";
            EXPECT_NE(readText(full(folder + writer.file)), "old");
        }
    }
}

// A batch's files keep their old content under their names until the
// commit, which gives every one its new content at once; a batch dropped
// uncommitted leaves nothing beside them.
TEST_F(FileTest, BatchedWritesTakeTheirNamesAtTheCommit)
{
    writeText(full("batch/old.txt"), "old");
    {
        engine::AtomicFileBatch batch;
        ASSERT_TRUE(File::writeBinary(name("batch/old.txt"), "new", 3, batch));
        ASSERT_TRUE(File::writeBinary(name("batch/deep/fresh.txt"), "fresh", 5, batch));
        // The folder exists because the add before it created it. The refused file is not counted,
        // so the commit below reports two results and not three.
        EXPECT_FALSE(File::writeBinary(name("batch/deep"), "x", 1, batch)) << "a folder is no file";
        EXPECT_EQ(batch.size(), 2u);
        EXPECT_EQ(readText(full("batch/old.txt")), "old");
        EXPECT_FALSE(fs::exists(full("batch/deep/fresh.txt")));
        // The four are old.txt with its temporary, and deep/ with the temporary of fresh.txt.
        EXPECT_EQ(tree(full("batch/")).size(), 4u) << "two files beside their names, and the folder";
        EXPECT_EQ(batch.commit(), (std::vector<bool> { true, true }));
        // A commit empties the batch, so the same object can take new files, as it does a few
        // lines below.
        EXPECT_EQ(batch.size(), 0u);
        EXPECT_EQ(readText(full("batch/old.txt")), "new");
        EXPECT_EQ(readText(full("batch/deep/fresh.txt")), "fresh");
        EXPECT_EQ(tree(full("batch/")), (std::vector<std::string> { "deep/", "deep/fresh.txt", "old.txt" }));

        // The batch leaves its scope with this file uncommitted, so its destructor has to remove
        // the temporary.
        ASSERT_TRUE(File::writeBinary(name("batch/old.txt"), "dropped", 7, batch));
    }
    EXPECT_EQ(readText(full("batch/old.txt")), "new");
    EXPECT_EQ(tree(full("batch/")), (std::vector<std::string> { "deep/", "deep/fresh.txt", "old.txt" }));

    // A target that became a folder after the add keeps the folder; the others go on.
    engine::AtomicFileBatch batch;
    ASSERT_TRUE(File::writeBinary(name("batch/late"), "a", 1, batch));
    ASSERT_TRUE(File::writeBinary(name("batch/old.txt"), "b", 1, batch));
    // The folder is given content as well, so a rename could not replace it. The failed file also
    // must not leave its temporary behind.
    fs::create_directories(full("batch/late/inside"));
    // The results follow the order of the adds, so the first one belongs to the blocked target.
    EXPECT_EQ(batch.commit(), (std::vector<bool> { false, true }));
    EXPECT_TRUE(fs::is_directory(full("batch/late")));
    EXPECT_EQ(readText(full("batch/old.txt")), "b");
    EXPECT_EQ(tree(full("batch/")),
        (std::vector<std::string> { "deep/", "deep/fresh.txt", "late/", "late/inside/", "old.txt" }));
}

TEST_F(FileTest, DropDirAndDropDirAll)
{
    fs::create_directories(full("empty"));
    writeText(full("full/inner/f.txt"), "x");
    EXPECT_TRUE(File::dropDir(name("empty")));
    EXPECT_FALSE(fs::exists(full("empty")));
    // dropDir removes empty directories only. One with content is refused and kept, which the
    // search path check below relies on.
    EXPECT_FALSE(File::dropDir(name("full")));
    EXPECT_FALSE(File::dropDir(name("missing")));

    auto* files = engine::FileUtils::getInstance();
    const auto saved = files->getSearchPaths();
    files->addSearchPath(full("full/"));
    // This lookup is needed to fill the cache of resolved paths. Without it the check after the
    // removal would prove nothing.
    EXPECT_TRUE(files->isFileExist("inner/f.txt"));
    EXPECT_TRUE(File::dropDirAll(name("full/")));
    EXPECT_FALSE(fs::exists(full("full")));
    EXPECT_FALSE(files->isFileExist("inner/f.txt")) << "the cache of resolved paths is cleared";
    files->setSearchPaths(saved);
    EXPECT_FALSE(File::dropDirAll(name("full")));

    support::TempDir outside("file-outside");
    writeText(outside.path() + "keep.txt", "keep");
    // Following this link would delete files outside the writable directory, so dropDirAll has to
    // refuse the link itself.
    fs::create_directory_symlink(outside.path(), full("link"));
    EXPECT_FALSE(File::dropDirAll(name("link")));
    EXPECT_TRUE(fs::exists(outside.path() + "keep.txt"));
}

TEST_F(FileTest, ImageSprites)
{
    // Width and height differ, so a mix-up of the two would show.
    const Bytes png = support::makePng(8, 4, 0x80, 0x80, 0x80, 0x80);
    writeBytes(full("img/a.png"), png);
    writeText(full("img/not.png"), "not an image");

    engine::Sprite* sprite = File::readImageSprite(name("img/a.png"));
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->getTexture());
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 8);
    EXPECT_EQ(sprite->getTexture()->getPixelsHigh(), 4);
    // A file that is not there, one that is no image and a directory all end in a null sprite.
    EXPECT_FALSE(File::readImageSprite(name("img/missing.png")));
    EXPECT_FALSE(File::readImageSprite(name("img/not.png")));
    EXPECT_FALSE(File::readImageSprite(name("img")));

    // The second entry unpacks without error but is no image, so it tests decoding apart from
    // reading the archive.
    ASSERT_TRUE(writeZip(
        full("pack.zip"), { { "img/b.png", std::string(png.begin(), png.end()) }, { "bad.png", "not an image" } }));
    sprite = File::readZipImageSprite(name("pack.zip"), "img/b.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 8);
    EXPECT_EQ(sprite->getTexture()->getPixelsHigh(), 4);
    EXPECT_FALSE(File::readZipImageSprite(name("pack.zip"), "bad.png"));
    EXPECT_FALSE(File::readZipImageSprite(name("pack.zip"), "img/missing.png"));
    EXPECT_FALSE(File::readZipImageSprite(name("missing.zip"), "img/b.png"));
}

TEST_F(FileTest, DelZeroValue)
{
    const VariantMap edge { { "a", 0 }, { "b", "0" }, { "c", "x" }, { "d", VariantMap { { "e", 0 } } } };
    // Whether a map is empty is judged before its own entries are cleaned. So "d" stays, as an
    // empty map, after losing its one entry, while a map that is empty from the start is dropped,
    // as the last case below shows.
    EXPECT_EQ(File::delZeroValue(edge), (VariantMap { { "c", "x" }, { "d", VariantMap() } }));

    struct Case {
        const char* what;
        Variant value;
        bool kept;
    };
    // What counts as zero depends on the type. For text it is exactly "" or "0", so "00" stays.
    // Doubles, vectors, int-key maps and empty variants are dropped whatever they hold, even 2.5.
    const Case cases[] = {
        { "integer 0", 0, false },
        { "integer -1", -1, true },
        { "byte 0", std::uint8_t { 0 }, false },
        { "byte 3", std::uint8_t { 3 }, true },
        { "float 0", 0.0f, false },
        { "float 0.5", 0.5f, true },
        { "true", true, true },
        { "false", false, false },
        { "text", "a", true },
        { "empty text", "", false },
        { "text 0", "0", false },
        { "text 00", "00", true },
        { "double", 2.5, false },
        { "vector", VariantVector { 1 }, false },
        { "int-key map", IntKeyVariantMap { { 1, 1 } }, false },
        { "none", Variant(), false },
        { "empty map", VariantMap(), false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(File::delZeroValue(VariantMap { { "k", c.value } }).contains("k"), c.kept) << c.what;
    }
    const VariantMap nested { { "m", VariantMap { { "n", VariantMap { { "x", 1 }, { "y", "" } } }, { "z", false } } } };
    // The cleaning reaches every depth: "y" goes two maps down and "z" one map down, and "x" is
    // left.
    EXPECT_EQ(File::delZeroValue(nested), (VariantMap { { "m", VariantMap { { "n", VariantMap { { "x", 1 } } } } } }));
}

TEST_F(FileTest, UnzipLeavesOutMacFolders)
{
    // The false in the last entry stores it uncompressed, so both ways of reading an entry are
    // covered. Leaving out the __MACOSX folder and .DS_Store is no failure, and unzip still
    // answers true.
    ASSERT_TRUE(writeZip(full("pack.zip"),
        { { "__MACOSX/a.png", "mac" }, { "img/a.png", "png" }, { "img/.DS_Store", "ds" }, { "dir/", "" },
            { "stored.txt", "stored", false } }));
    EXPECT_TRUE(File::unzip(name("pack.zip"), name("out/"), false));
    EXPECT_EQ(tree(full("out")), (std::vector<std::string> { "dir/", "img/", "img/a.png", "stored.txt" }));
    EXPECT_EQ(readText(full("out/img/a.png")), "png");
    EXPECT_EQ(readText(full("out/stored.txt")), "stored");
    EXPECT_TRUE(fs::exists(full("pack.zip"))) << "kept unless asked";

    // The doubled slash at the end of the target must do no harm.
    EXPECT_TRUE(File::unzip(name("pack.zip"), name("again//"), true));
    EXPECT_EQ(readText(full("again/img/a.png")), "png");
    EXPECT_FALSE(fs::exists(full("pack.zip"))) << "deleted when asked";
}

TEST_F(FileTest, UnzipCreatesTheTargetAndOverwrites)
{
    ASSERT_TRUE(writeZip(full("pack.zip"), { { "a.txt", "new" } }));
    writeText(full("t/a.txt"), "old");
    EXPECT_TRUE(File::unzip(name("pack.zip"), name("t"), false)) << "a target without its final slash";
    EXPECT_EQ(readText(full("t/a.txt")), "new");
    EXPECT_TRUE(File::unzip(name("pack.zip"), name("fresh/deep/"), false));
    EXPECT_EQ(readText(full("fresh/deep/a.txt")), "new");
}

TEST_F(FileTest, UnzipStopsAtAnEntryItCannotWrite)
{
    // "blocker" is first unpacked as a file, so "blocker/inner.txt" finds no folder to go into.
    // Extraction ends there: first.txt stays and last.txt is never written. A refused name, as in
    // HostileArchives, is skipped and the rest goes on.
    ASSERT_TRUE(writeZip(full("pack.zip"),
        { { "first.txt", "1" }, { "blocker", "file" }, { "blocker/inner.txt", "x" }, { "last.txt", "3" } }));
    EXPECT_FALSE(File::unzip(name("pack.zip"), name("out/"), true));
    EXPECT_EQ(tree(full("out")), (std::vector<std::string> { "blocker", "first.txt" }));
    EXPECT_TRUE(fs::exists(full("pack.zip"))) << "a pack that failed is not deleted";
    EXPECT_FALSE(File::unzip(name("missing.zip"), name("none/"), true));
    // An archive that cannot be opened must not leave an empty target folder behind.
    EXPECT_FALSE(fs::exists(full("none")));
    writeText(full("notzip.zip"), "this is no archive");
    EXPECT_FALSE(File::unzip(name("notzip.zip"), name("none/"), true));
    EXPECT_TRUE(fs::exists(full("notzip.zip")));
}

// Every hostile archive: what lands in the target, and that nothing lands outside it.
TEST_F(FileTest, HostileArchives)
{
    // The process id keeps a file left by another run from looking like an escape of this one.
    const std::string escape = "velmora-zip-escape-" + std::to_string(::getpid());
    // One character beyond the longest name that is accepted.
    const std::string longName(File::kMaxEntryNameLength + 1, 'n');
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        std::vector<std::string> tree;
        bool deflate { true };
    };
    // The harmful entries come before ok.txt, so its presence shows that they are skipped one by
    // one and do not end the extraction. The name "a/../b.txt" is refused although it would
    // resolve inside the target, so any dot-dot part is enough.
    const std::vector<Case> cases = {
        { "dot-dot", { { "../" + escape, "evil" }, { "ok.txt", "ok" } }, { "ok.txt" } },
        { "dot-dot deep", { { "../../../../" + escape, "evil" }, { "ok.txt", "ok" } }, { "ok.txt" } },
        { "absolute", { { "/tmp/" + escape, "evil" }, { "ok.txt", "ok" } }, { "ok.txt" } },
        { "climbing back", { { "a/../../" + escape, "evil" }, { "ok.txt", "ok" } }, { "ok.txt" } },
        { "dot-dot inside", { { "a/../b.txt", "b" }, { "ok.txt", "ok" } }, { "ok.txt" } },
        { "drive letter", { { "C:\\" + escape, "evil" }, { "c:x", "evil" }, { "ok.txt", "ok" } }, { "ok.txt" } },
        { "backslash dot-dot", { { "..\\" + escape, "evil" }, { "a\\..\\..\\" + escape, "evil" }, { "ok.txt", "ok" } },
            { "ok.txt" } },
        { "backslash absolute", { { "\\tmp\\" + escape, "evil" }, { "ok.txt", "ok" } }, { "ok.txt" } },
        { "dot-dot directory", { { "../" + escape + "/", "" }, { "ok.txt", "ok" } }, { "ok.txt" } },
        { "name too long", { { longName, "x" }, { "ok.txt", "ok" } }, { "ok.txt" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The index comes from the element's position in the vector, which works because the loop
        // takes the cases by reference.
        const std::string archive = std::string("hostile-") + std::to_string(&c - cases.data()) + ".zip";
        const std::string target = "target-" + std::to_string(&c - cases.data()) + "/";
        ASSERT_TRUE(writeZip(full(archive), c.entries));
        // One refused entry makes the whole result false, and the archive is then kept although
        // deletion was asked for.
        EXPECT_FALSE(File::unzip(name(archive), name(target), true));
        EXPECT_EQ(tree(full(target)), c.tree);
        EXPECT_TRUE(fs::exists(full(archive))) << "not deleted";
        // Each case adds one archive and one target folder, so after the third case there must be
        // 2 * 3 = 6 entries.
        EXPECT_EQ(topLevel(full("")).size(), 2 * static_cast<std::size_t>(&c - cases.data() + 1))
            << "only archives and targets in the folder";
        // The first parent_path merely strips the final slash, so the climb starts at the target
        // itself. It ends at the path that is its own parent, and the root is checked separately
        // below.
        for (fs::path above = fs::path(full(target)).parent_path(); above != above.parent_path();
             above = above.parent_path()) {
            EXPECT_FALSE(fs::exists(above / escape)) << above;
        }
        EXPECT_FALSE(fs::exists("/tmp/" + escape));
        EXPECT_FALSE(fs::exists("/" + escape));
    }
}

TEST_F(FileTest, BackslashesAreSeparators)
{
    // The conversion has to come before the other name checks: "dir\empty\" must count as a
    // directory for its final separator, and "__MACOSX\" must still be recognized as a Mac folder.
    ASSERT_TRUE(writeZip(
        full("win.zip"), { { "dir\\sub\\a.txt", "a" }, { "dir\\empty\\", "" }, { "__MACOSX\\dir\\a.txt", "mac" } }));
    EXPECT_TRUE(File::unzip(name("win.zip"), name("out/"), false));
    EXPECT_EQ(tree(full("out")), (std::vector<std::string> { "dir/", "dir/empty/", "dir/sub/", "dir/sub/a.txt" }));
}

TEST_F(FileTest, LinksInTheTargetAreNotFollowed)
{
    support::TempDir outside("zip-outside");
    writeText(outside.path() + "victim.txt", "intact");
    fs::create_directories(full("out"));
    // The links are in place before extraction, one to a folder and one to a file, as an earlier
    // step could have left them.
    fs::create_directory_symlink(outside.path(), full("out/link"));
    fs::create_symlink(outside.path() + "victim.txt", full("out/file.txt"));

    // Three of the entries would reach the outside folder through one of the links. They must fail
    // without touching it, while ok.txt is still written.
    ASSERT_TRUE(writeZip(full("pack.zip"),
        { { "link/planted.txt", "evil" }, { "link/sub/", "" }, { "file.txt", "evil" }, { "ok.txt", "ok" } }));
    EXPECT_FALSE(File::unzip(name("pack.zip"), name("out/"), true));
    EXPECT_EQ(readText(full("out/ok.txt")), "ok");
    EXPECT_EQ(tree(outside.path()), (std::vector<std::string> { "victim.txt" }));
    EXPECT_EQ(readText(outside.path() + "victim.txt"), "intact");

    // A hard link in the entry's place is replaced, not written through.
    writeText(full("hard/shared.txt"), "shared");
    // Both names now share one file, so writing in place would change shared.txt too. The new
    // content has to arrive as a separate file that takes over the name.
    fs::create_hard_link(full("hard/shared.txt"), full("hard/twin.txt"));
    ASSERT_TRUE(writeZip(full("hard.zip"), { { "twin.txt", "new" } }));
    EXPECT_TRUE(File::unzip(name("hard.zip"), name("hard/"), false));
    EXPECT_EQ(readText(full("hard/twin.txt")), "new");
    EXPECT_EQ(readText(full("hard/shared.txt")), "shared");
}

TEST_F(FileTest, DamagedArchives)
{
    const std::string data = variedText(100000);
    // Each damage brings a description, the choice between a compressed and a stored entry, and
    // the function that spoils the finished archive.
    const auto& damages = support::hostileZipDamages();
    for (std::size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(damages[i].what);
        const std::string archive = "damaged-" + std::to_string(i) + ".zip";
        const std::string target = "out-" + std::to_string(i) + "/";
        const std::string kept = "kept-" + std::to_string(i) + "/";
        // The second entry shows whether extraction goes on past a damaged one. It must not appear
        // in either target.
        ASSERT_TRUE(writeZip(full(archive), { { "big.txt", data, damages[i].deflate }, { "after.txt", "after" } }));
        damages[i].damage(full(archive));
        // The second target already holds a file under the entry's name, so a damaged archive must
        // neither truncate nor replace it.
        writeText(full(kept + "big.txt"), "old");
        EXPECT_FALSE(File::unzip(name(archive), name(target), true));
        EXPECT_EQ(tree(full(target)), std::vector<std::string>()) << "no partial file is left";
        EXPECT_FALSE(File::unzip(name(archive), name(kept), true));
        EXPECT_EQ(tree(full(kept)), std::vector<std::string> { "big.txt" });
        EXPECT_EQ(readText(full(kept + "big.txt")), "old");
        // Both calls asked for deletion, and a damaged archive is kept all the same.
        EXPECT_TRUE(fs::exists(full(archive)));
    }
}

// The zip image reader answers no sprite for any damaged archive, even when
// the image bytes themselves came out whole.
TEST_F(FileTest, ZipImageSpritesOfDamagedArchives)
{
    const Bytes png = support::makePng(8, 4, 0x80, 0x80, 0x80, 0x80);
    const auto& damages = support::hostileZipDamages();
    for (std::size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(damages[i].what);
        const std::string archive = "images-" + std::to_string(i) + ".zip";
        // The entry is a valid image before the damage, so a null sprite can only be due to the
        // archive.
        ASSERT_TRUE(writeZip(full(archive), { { "a.png", std::string(png.begin(), png.end()), damages[i].deflate } }));
        damages[i].damage(full(archive));
        EXPECT_FALSE(File::readZipImageSprite(name(archive), "a.png"));
    }
}

TEST_F(FileTest, RecursiveUnzipTakesOnlyZipFiles)
{
    // The inner archive is built as a file to get its bytes for embedding and then removed, so it
    // does not show up in the folder.
    const std::string inner = full("build-inner.zip");
    ASSERT_TRUE(writeZip(inner, { { "deep.txt", "deep" } }));
    const Bytes innerBytes = readBytes(inner);
    fs::remove(inner);
    // Tests nesting: x.zip unpacks into p/x/, where inner.zip is found in turn and unpacks into
    // p/x/inner/. Both archives are deleted after they succeed.
    ASSERT_TRUE(writeZip(full("root/p/x.zip"),
        { { "a.txt", "a" }, { "inner.zip", std::string(innerBytes.begin(), innerBytes.end()) } }));
    // This and the next two are valid archives under other names. Only the lower-case ending
    // ".zip" counts, not "zip" somewhere in the name nor ".ZIP".
    ASSERT_TRUE(writeZip(full("root/zipper.png"), { { "z.txt", "z" } }));
    ASSERT_TRUE(writeZip(full("root/img/zip_icon.png"), { { "z.txt", "z" } }));
    ASSERT_TRUE(writeZip(full("root/archive.ZIP"), { { "z.txt", "z" } }));
    // Its good entry is unpacked, but the refused one makes the extraction fail, so the archive
    // itself stays in the expected tree.
    ASSERT_TRUE(writeZip(full("root/hostile.zip"), { { "../escape.txt", "evil" }, { "ok.txt", "ok" } }));
    // An unpacked pack with its empty marker file.
    writeText(full("root/q/m/m.zip"), "");
    // The link points back to its own parent, so a walk that followed it would keep meeting the
    // same folders.
    fs::create_directory_symlink(full("root"), full("root/loop"));

    File::unzipOnDirRecursion(name("root"), false);
    EXPECT_EQ(tree(full("root")),
        sorted({ "archive.ZIP", "hostile/", "hostile.zip", "hostile/ok.txt", "img/", "img/zip_icon.png", "loop", "p/",
            "p/x/", "p/x/a.txt", "p/x/inner/", "p/x/inner/deep.txt", "q/", "q/m/", "q/m/m.zip", "zipper.png" }));
    EXPECT_FALSE(fs::exists(full("root/escape.txt")));
}

TEST_F(FileTest, RecursiveUnzipFromTheParentAndByFullPath)
{
    ASSERT_TRUE(writeZip(full("r/s/one.zip"), { { "1.txt", "1" } }));
    // With true the walk starts at the folder that holds the given path, here r/s, so naming the
    // archive itself is enough to have it unpacked.
    File::unzipOnDirRecursion(name("r/s/one.zip"), true);
    EXPECT_EQ(tree(full("r")), (std::vector<std::string> { "s/", "s/one/", "s/one/1.txt" }));

    ASSERT_TRUE(writeZip(full("f/two.zip"), { { "2.txt", "2" } }));
    // A full path works like a relative name as long as it lies below the writable directory.
    File::unzipOnDirRecursion(full("f"), false);
    EXPECT_EQ(tree(full("f")), (std::vector<std::string> { "two/", "two/2.txt" }));

    // Folders outside the writable directory are not touched.
    support::TempDir outside("zip-walk-outside");
    ASSERT_TRUE(writeZip(outside.path() + "three.zip", { { "3.txt", "3" } }));
    File::unzipOnDirRecursion(outside.path(), false);
    EXPECT_EQ(tree(outside.path()), (std::vector<std::string> { "three.zip" }));
}

} // namespace
