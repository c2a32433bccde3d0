/*
 * Drives the shared FileUtils instance against real temporary directories and checks its answers
 * with std::filesystem. The fixture points the resource root at a temporary directory. A test then
 * writes files there, sets search paths where it needs them, and asks for names by relative or
 * absolute path. Relative names go through the search paths, the resource root and a cache of
 * found paths; absolute ones skip that search. Because the instance and the settings outlive a
 * test, the fixture has to put both back, or one test's paths would leak into the next.
 */
#include "engine/FileUtils.h"

#include "settings/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::FileUtils;
using settings::Setting;
using settings::Settings;

namespace {

namespace fs = std::filesystem;

// Writes the whole content, replacing any earlier file. The stream is a temporary, so it is
// flushed and closed when the statement ends, and the file is complete before the test asks
// FileUtils about it.
void put(const std::string& path, const std::string& content)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Each test gets a resource root of its own, no search paths and an empty cache.
class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_oldRoot = Settings::get(Setting::ResourceRoot);
        // Saved although SetUp does not change it: the writable path test sets its own value, and
        // TearDown restores it from here.
        m_oldWritable = Settings::get(Setting::WritableDir);
        ASSERT_TRUE(Settings::set(Setting::ResourceRoot, m_root.path()));
        files = FileUtils::getInstance();
        // The instance is shared by the tests, so paths left from an earlier one must go before
        // the first lookup.
        files->setSearchPaths({});
    }
    void TearDown() override
    {
        files->setSearchPaths({});
        Settings::set(Setting::ResourceRoot, m_oldRoot);
        Settings::set(Setting::WritableDir, m_oldWritable);
    }
    // Ends with a slash, so tests append a relative name to it directly.
    const std::string& root() const { return m_root.path(); }

    FileUtils* files = nullptr;

private:
    support::TempDir m_root { "resources" };
    std::string m_oldRoot;
    std::string m_oldWritable;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheResourceRoot)
{
    put(root() + "a/x.txt", "a-x");
    put(root() + "b/x.txt", "b-x");
    put(root() + "b/y.txt", "b-y");
    put(root() + "z.txt", "root-z");
    put(root() + "b/sub/deep.txt", "deep");

    // Both spellings come back as an absolute directory with one trailing slash: a relative path
    // is taken from the resource root, and "a" gains the slash that "b/" already has.
    files->addSearchPath("a");
    files->addSearchPath("b/");
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string> { root() + "a/", root() + "b/" }));
    EXPECT_EQ(files->fullPathForFilename("x.txt"), root() + "a/x.txt");
    EXPECT_EQ(files->fullPathForFilename("y.txt"), root() + "b/y.txt");
    // Neither a/ nor b/ holds z.txt, so the answer comes from the resource root, which is searched
    // without being listed.
    EXPECT_EQ(files->fullPathForFilename("z.txt"), root() + "z.txt");
    EXPECT_EQ(files->fullPathForFilename("sub/deep.txt"), root() + "b/sub/deep.txt");
    EXPECT_EQ(files->fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_EQ(files->getStringFromFile("x.txt"), "a-x");

    // A path that is already there keeps its place; a new one goes to the front.
    files->addSearchPath("b", true);
    EXPECT_EQ(files->getSearchPaths().size(), 2u);
    // The directory need not exist when it is added; it is created on the next line. x.txt was
    // already found as a/x.txt above, so the answer from c/ also shows that adding a path drops
    // remembered results.
    files->addSearchPath("c", true);
    put(root() + "c/x.txt", "c-x");
    EXPECT_EQ(files->getSearchPaths().front(), root() + "c/");
    EXPECT_EQ(files->fullPathForFilename("x.txt"), root() + "c/x.txt");

    // Absolute search paths are kept as they are.
    support::TempDir elsewhere("elsewhere");
    put(elsewhere.path() + "only.txt", "only");
    files->addSearchPath(elsewhere.path());
    EXPECT_EQ(files->getSearchPaths().back(), elsewhere.path());
    EXPECT_EQ(files->fullPathForFilename("only.txt"), elsewhere.path() + "only.txt");

    // Replaces the whole list, including c/ and the absolute path. Of the two "b" entries the
    // first one counts, which leaves b/ before a/.
    files->setSearchPaths({ "b", "a", "b" });
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string> { root() + "b/", root() + "a/" }));
    EXPECT_EQ(files->fullPathForFilename("x.txt"), root() + "b/x.txt");
}

TEST_F(FileUtilsTest, TheLaunchListKeepsItsOrder)
{
    // The search paths the game sets at launch: 6 resource folders, the
    // writable directory with each of the 8 zip-exception folders, then its
    // "resources" and itself.
    const auto writable = files->getWritablePath();
    // Nothing in this test creates these folders: a search path is listed whether or not its
    // directory exists.
    const std::vector<std::string> resources { "Animations", "Images", "Layouts", "Sounds", "Others", "Fonts" };
    const std::vector<std::string> exceptions { "resources/Animations", "resources/Images", "resources/Layouts",
        "resources/Sounds", "resources/img", "resources/motion", "resources/sound", "resources/sysFiles" };
    std::vector<std::string> expected;
    for (const auto& path : resources) {
        files->addSearchPath(path);
        expected.push_back(root() + path + "/");
    }
    for (const auto& path : exceptions) {
        // The writable path already ends with a slash, so the folder name is appended as it is.
        // The result is absolute and is not moved under the resource root.
        files->addSearchPath(writable + path);
        expected.push_back(writable + path + "/");
    }
    files->addSearchPath(writable + "resources");
    files->addSearchPath(writable);
    expected.push_back(writable + "resources/");
    expected.push_back(writable);
    EXPECT_EQ(files->getSearchPaths(), expected);
}

TEST_F(FileUtilsTest, TheCacheKeepsFoundPathsUntilPurged)
{
    put(root() + "a/x.txt", "a");
    put(root() + "b/x.txt", "b");
    files->setSearchPaths({ "a", "b" });
    EXPECT_EQ(files->fullPathForFilename("x.txt"), root() + "a/x.txt");

    fs::remove_all(root() + "a");
    EXPECT_EQ(files->fullPathForFilename("x.txt"), root() + "a/x.txt"); // remembered
    // For a relative name this also answers from the remembered path, so it stays true after the
    // file is deleted.
    EXPECT_TRUE(files->isFileExist("x.txt"));
    // Reading opens the remembered path and gives an empty string when that fails; it does not go
    // on to b/x.txt, which still exists.
    EXPECT_EQ(files->getStringFromFile("x.txt"), ""); // the remembered file is gone

    // Only the remembered results go, the search paths stay: the next lookup passes the deleted a/
    // and finds b/x.txt.
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("x.txt"), root() + "b/x.txt");
    EXPECT_EQ(files->getStringFromFile("x.txt"), "b");

    // A miss is not remembered.
    EXPECT_EQ(files->fullPathForFilename("later.txt"), "");
    put(root() + "b/later.txt", "now");
    EXPECT_EQ(files->fullPathForFilename("later.txt"), root() + "b/later.txt");

    // Changing the search paths forgets the cache.
    put(root() + "c/x.txt", "c");
    files->addSearchPath("c", true);
    EXPECT_EQ(files->fullPathForFilename("x.txt"), root() + "c/x.txt");
}

TEST_F(FileUtilsTest, NamesCannotClimbOutOfTheirSearchPath)
{
    support::TempDir outside("outside");
    put(root() + "a/x.txt", "x");
    put(root() + "secret.txt", "secret");
    files->setSearchPaths({ "a" });

    // Seen from a/, this name leads to secret.txt in the resource root, which exists. The empty
    // answer therefore means the name was refused, not that the file was missing.
    EXPECT_EQ(files->fullPathForFilename("../secret.txt"), "");
    EXPECT_EQ(files->fullPathForFilename("a/../../secret.txt"), "");
    EXPECT_EQ(files->fullPathForFilename("./x.txt"), root() + "a/x.txt");
    // There is no a/sub, so the ".." has to be resolved in the text of the name; leaving it to the
    // file system would fail on the missing directory.
    EXPECT_EQ(files->fullPathForFilename("sub/../x.txt"), root() + "a/x.txt");
    EXPECT_EQ(files->fullPathForFilename("a//x.txt"), root() + "a/x.txt"); // under the resource root
    EXPECT_EQ(files->fullPathForFilename("secret.txt"), root() + "secret.txt");
    EXPECT_FALSE(files->isFileExist("../secret.txt"));
    EXPECT_FALSE(files->isDirectoryExist(".."));
    // The path ends with a slash, so filename() alone would be empty; parent_path() drops the
    // slash first and leaves the directory's own name.
    EXPECT_FALSE(files->isDirectoryExist("../" + fs::path(outside.path()).parent_path().filename().string()));
    EXPECT_EQ(files->getStringFromFile("../../../../../../../../etc/hostname"), "");
}

TEST_F(FileUtilsTest, AbsolutePathsAreAnsweredAsTheyAre)
{
    put(root() + "abs.txt", "abs");
    EXPECT_EQ(files->fullPathForFilename(root() + "abs.txt"), root() + "abs.txt");
    // An absolute path is returned without looking at the disk, so a non-empty answer does not
    // prove that the file exists. isFileExist does check.
    EXPECT_EQ(files->fullPathForFilename("/no/such/file"), "/no/such/file");
    EXPECT_TRUE(files->isFileExist(root() + "abs.txt"));
    EXPECT_FALSE(files->isFileExist("/no/such/file"));
    EXPECT_FALSE(files->isFileExist(root())); // a directory is no file
    EXPECT_TRUE(files->isDirectoryExist(root()));
    EXPECT_EQ(files->getStringFromFile(root() + "abs.txt"), "abs");
}

TEST_F(FileUtilsTest, DirectoriesAreFoundThroughTheSearchPaths)
{
    fs::create_directories(root() + "a/sysFiles");
    put(root() + "a/file.txt", "f");
    files->setSearchPaths({ "a" });
    EXPECT_TRUE(files->isDirectoryExist("sysFiles"));
    EXPECT_TRUE(files->isDirectoryExist("sysFiles/"));
    EXPECT_TRUE(files->isDirectoryExist("a")); // under the resource root
    EXPECT_FALSE(files->isDirectoryExist("file.txt"));
    EXPECT_FALSE(files->isDirectoryExist("nothing"));
    // An empty name is not taken as the search path or the resource root itself, though both are
    // directories.
    EXPECT_FALSE(files->isDirectoryExist(""));
    EXPECT_FALSE(files->isFileExist("sysFiles"));
    EXPECT_FALSE(files->isFileExist("sysFiles/"));
}

TEST_F(FileUtilsTest, WritablePathComesFromTheSettingAndExists)
{
    support::TempDir base("writable-base");
    // Neither w nor deeper exists yet, and the setting has no trailing slash. The returned path
    // has the slash, and both levels exist by then.
    ASSERT_TRUE(Settings::set(Setting::WritableDir, base.path() + "w/deeper"));
    auto path = files->getWritablePath();
    EXPECT_EQ(path, base.path() + "w/deeper/");
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(files->writeStringToFile("hi", path + "f.txt"));
    EXPECT_EQ(files->getStringFromFile(path + "f.txt"), "hi");
}

TEST_F(FileUtilsTest, ReadAndWriteWholeFiles)
{
    support::TempDir dir("rw");
    // The zeros would cut the data short if it were handled as a C string, and the line-end bytes
    // would show any text-mode translation. All 7 bytes must come back.
    const std::vector<std::uint8_t> bytes { 0, 1, 2, 0xff, 0, '\n', '\r' };
    ASSERT_TRUE(files->writeDataToFile(bytes, dir.path() + "bytes.bin"));
    EXPECT_EQ(files->getDataFromFile(dir.path() + "bytes.bin"), bytes);
    EXPECT_EQ(files->getFileSize(dir.path() + "bytes.bin"), 7);
    EXPECT_EQ(files->getStringFromFile(dir.path() + "bytes.bin"), std::string(bytes.begin(), bytes.end()));

    ASSERT_TRUE(files->writeStringToFile("first, longer content", dir.path() + "text.txt"));
    // The second text is shorter than the first, so any part of the old content left in the file
    // would show in the next check.
    ASSERT_TRUE(files->writeStringToFile("second", dir.path() + "text.txt"));
    EXPECT_EQ(files->getStringFromFile(dir.path() + "text.txt"), "second");
    ASSERT_TRUE(files->writeStringToFile("", dir.path() + "empty.txt"));
    EXPECT_EQ(files->getFileSize(dir.path() + "empty.txt"), 0);
    // No temporary file stays behind.
    EXPECT_EQ(files->listFiles(dir.path()),
        (std::vector<std::string> { dir.path() + "bytes.bin", dir.path() + "empty.txt", dir.path() + "text.txt" }));

    // -1 stands for a missing file or a directory, while an empty file gives 0. The read calls
    // return empty for a missing file, so the size is what tells these cases apart.
    EXPECT_EQ(files->getFileSize(dir.path() + "missing"), -1);
    EXPECT_EQ(files->getFileSize(dir.path()), -1);
    EXPECT_TRUE(files->getDataFromFile(dir.path() + "missing").empty());
    EXPECT_EQ(files->getStringFromFile("missing-relative"), "");
    // Writing does not create missing parent directories; the caller does that first with
    // createDirectory.
    EXPECT_FALSE(files->writeStringToFile("x", dir.path() + "no/dir/x.txt"));
    EXPECT_FALSE(files->writeStringToFile("x", dir.path()));
    EXPECT_FALSE(files->writeStringToFile("x", ""));

    // Through a search path too.
    files->setSearchPaths({ dir.path() });
    EXPECT_EQ(files->getStringFromFile("text.txt"), "second");
    EXPECT_EQ(files->getFileSize("bytes.bin"), 7);
}

TEST_F(FileUtilsTest, CreateListAndRemoveDirectories)
{
    support::TempDir dir("dirs");
    const auto base = dir.path();
    EXPECT_TRUE(files->createDirectory(base + "p/q/r"));
    EXPECT_TRUE(files->createDirectory(base + "p/q/r/")); // exists already
    EXPECT_TRUE(files->isDirectoryExist(base + "p/q/r"));
    put(base + "p/file.txt", "1");
    put(base + "p/q/inner.txt", "2");
    put(base + "p/.hidden", "3");
    // An existing directory counts as success, but a file in its place, or anywhere along the
    // path, does not.
    EXPECT_FALSE(files->createDirectory(base + "p/file.txt"));
    EXPECT_FALSE(files->createDirectory(base + "p/file.txt/below"));
    EXPECT_FALSE(files->createDirectory(""));

    // The list covers one level, so q/inner.txt is absent. Entries carry the path that was asked
    // for, directories end with a slash, hidden files are included, and the order is sorted: "."
    // before "f" before "q".
    EXPECT_EQ(files->listFiles(base + "p"),
        (std::vector<std::string> { base + "p/.hidden", base + "p/file.txt", base + "p/q/" }));
    EXPECT_EQ(files->listFiles(base + "p/"),
        (std::vector<std::string> { base + "p/.hidden", base + "p/file.txt", base + "p/q/" }));
    EXPECT_TRUE(files->listFiles(base + "p/file.txt").empty());
    EXPECT_TRUE(files->listFiles(base + "none").empty());

    // Each remove call refuses the other's kind, so a wrong path type fails and leaves the entry
    // in place.
    EXPECT_FALSE(files->removeDirectory(base + "p/file.txt"));
    EXPECT_FALSE(files->removeFile(base + "p/q"));
    EXPECT_TRUE(files->removeFile(base + "p/file.txt"));
    EXPECT_FALSE(files->removeFile(base + "p/file.txt"));

    // p still holds .hidden and the q tree, so this removal is recursive.
    EXPECT_TRUE(files->removeDirectory(base + "p/"));
    EXPECT_FALSE(fs::exists(base + "p"));
    EXPECT_FALSE(files->removeDirectory(base + "p"));
    EXPECT_FALSE(files->removeDirectory(""));
    // This runs against the machine's real root directory, so the refusal must come before
    // anything is deleted.
    EXPECT_FALSE(files->removeDirectory("/"));
}

TEST_F(FileUtilsTest, RemovingADirectoryDoesNotFollowLinks)
{
    support::TempDir dir("links");
    const auto base = dir.path();
    put(base + "keep/kept.txt", "kept");
    fs::create_directories(base + "victim");
    fs::create_directory_symlink(base + "keep", base + "victim/link");
    fs::create_directory_symlink(base + "keep", base + "alias");

    EXPECT_FALSE(files->removeDirectory(base + "alias"));
    // With a trailing slash the system resolves the link to its target directory, so the slash
    // must not hide that the path names a link.
    EXPECT_FALSE(files->removeDirectory(base + "alias/"));
    EXPECT_TRUE(fs::exists(base + "keep/kept.txt"));

    // victim holds a link to keep: the link itself is deleted with the tree, and the walk does not
    // enter its target.
    EXPECT_TRUE(files->removeDirectory(base + "victim"));
    EXPECT_FALSE(fs::exists(base + "victim"));
    EXPECT_TRUE(fs::exists(base + "keep/kept.txt"));

    // A link is removed as a file, its target stays.
    EXPECT_TRUE(files->removeFile(base + "alias"));
    EXPECT_TRUE(fs::exists(base + "keep/kept.txt"));
}

TEST_F(FileUtilsTest, RenameFilesAndDirectories)
{
    support::TempDir dir("rename");
    const auto base = dir.path();
    put(base + "old.txt", "content");
    put(base + "target.txt", "replaced");
    // An existing target file is replaced, not treated as an error.
    EXPECT_TRUE(files->renameFile(base + "old.txt", base + "target.txt"));
    EXPECT_EQ(files->getStringFromFile(base + "target.txt"), "content");
    EXPECT_FALSE(files->isFileExist(base + "old.txt"));
    // This form takes a directory and two names inside it; base already ends with a slash.
    EXPECT_TRUE(files->renameFile(base, "target.txt", "final.txt"));
    EXPECT_EQ(files->getStringFromFile(base + "final.txt"), "content");
    EXPECT_FALSE(files->renameFile(base, "missing.txt", "other.txt"));

    fs::create_directories(base + "d1/inner");
    EXPECT_TRUE(files->renameFile(base + "d1", base + "d2"));
    EXPECT_TRUE(files->isDirectoryExist(base + "d2/inner"));
}

} // namespace
