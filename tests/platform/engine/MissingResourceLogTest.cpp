/*
 * Checks the log that collects the names of resources a loader could not find. A table runs the
 * loaders against absent files, and further tests cover lookups that must stay silent, the
 * callback, the cap on stored names and recording from several threads. The log is one shared
 * instance, so the fixture empties it around each test.
 */
#include "DrawablesTest.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/MissingResourceLog.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

namespace {

using engine::FileUtils;
using engine::MissingResourceLog;

class MissingResourceLogTest : public drawtest::DrawablesTest {
protected:
    void SetUp() override
    {
        DrawablesTest::SetUp();
        log()->clear();
    }
    void TearDown() override
    {
        // The callbacks capture locals of the test body, which are gone by now, so the callback is
        // dropped before the base teardown can cause another record.
        log()->setOnMissing(nullptr);
        log()->clear();
        DrawablesTest::TearDown();
    }
    static MissingResourceLog* log() { return MissingResourceLog::getInstance(); }
    static FileUtils* files() { return FileUtils::getInstance(); }
};

// One row of the table. The load gets the resource root because the layout rows open their file by
// absolute path, and the label is printed when a row fails.
struct LoadCase {
    const char* what;
    std::function<void(const std::string& root)> load;
    const char* recorded; // relative to the resource root when it starts with "@"
};

// Every loader records the name it was given, once; the file is nowhere.
TEST_F(MissingResourceLogTest, EveryLoaderRecordsTheNameItDidNotFind)
{
    // The sheet itself is found but names a texture that is not there, so the miss comes from the
    // second step of loading it.
    drawtest::writeText(root() + "Images/Sheets/Orphan.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict/><key>metadata</key><dict>
<key>textureFileName</key><string>Gone.png</string></dict></dict></plist>)");
    // One layout with two absent pictures serves two rows, each looking for its own name.
    drawtest::writeText(root() + "Layouts/Holes.csb",
        R"({ "kind": "node", "children": [ { "kind": "sprite", "image": "Parts/Hole.png" },
             { "kind": "button", "normal": "Parts/Plate.png" } ] })");
    const LoadCase cases[] = {
        { "texture", [](const std::string&) { engine::TextureCache::getInstance()->addImage("Bg/None.png"); },
            "Bg/None.png" },
        { "texture by absolute path",
            [](const std::string&) { engine::TextureCache::getInstance()->addImage("/nonexistent/velmora/a.png"); },
            "/nonexistent/velmora/a.png" },
        { "async texture",
            [](const std::string&) { engine::TextureCache::getInstance()->addImageAsync("Bg/Later.png", nullptr); },
            "Bg/Later.png" },
        { "image", [](const std::string&) { engine::Image().initWithImageFile("Bg/Image.png"); }, "Bg/Image.png" },
        { "sprite", [](const std::string&) { engine::Sprite::create("Bg/Sprite.png"); }, "Bg/Sprite.png" },
        { "layout", [](const std::string&) { engine::layout::createNode("Layouts/None.csb"); }, "Layouts/None.csb" },
        { "a layout's sprite picture", [](const std::string& r) { engine::layout::createNode(r + "Layouts/Holes.csb"); },
            "Parts/Hole.png" },
        { "a layout's button picture", [](const std::string& r) { engine::layout::createNode(r + "Layouts/Holes.csb"); },
            "Parts/Plate.png" },
        { "sheet",
            [](const std::string&) { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Sheets/None.plist"); },
            "Sheets/None.plist" },
        { "a sheet's texture",
            [](const std::string&) { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Sheets/Orphan.plist"); },
            "Gone.png" },
        { "bytes", [](const std::string&) { files()->getDataFromFile("Others/a.bin"); }, "Others/a.bin" },
        { "text", [](const std::string&) { files()->getStringFromFile("Others/a.txt"); }, "Others/a.txt" },
        { "map", [](const std::string&) { files()->getValueMapFromFile("Others/a.plist"); }, "Others/a.plist" },
        { "vector", [](const std::string&) { files()->getValueVectorFromFile("Others/v.plist"); }, "Others/v.plist" },
        { "a name climbing out", [](const std::string&) { files()->getDataFromFile("../outside.bin"); },
            "../outside.bin" },
    };
    for (const LoadCase& c : cases) {
        // Without this, a name left by an earlier row could satisfy a later one.
        log()->clear();
        c.load(root());
        // The second load misses again and must not add the name a second time.
        c.load(root());
        std::vector<std::string> names = log()->getNames();
        // Counts the one name instead of comparing the whole list, since the layout with holes
        // records two. No frame has run yet, so the async row needs its name logged without
        // waiting for one.
        EXPECT_EQ(std::count(names.begin(), names.end(), c.recorded), 1) << c.what;
    }
    step();
}

TEST_F(MissingResourceLogTest, ProbesAndFoundFilesRecordNothing)
{
    image("Bg/Here.png", 4, 4);
    // Asking whether a file exists, where it is or how big it is counts as a question, not a
    // failed load, even when the answer is no.
    files()->isFileExist("Bg/Absent.png");
    files()->isFileExist("/nonexistent/velmora/b.png");
    files()->fullPathForFilename("Bg/Absent.png");
    files()->isDirectoryExist("Nowhere/");
    files()->getFileSize("Bg/Absent.png");
    engine::TextureCache::getInstance()->getTextureForKey("Bg/Absent.png");
    ASSERT_NE(engine::TextureCache::getInstance()->addImage("Bg/Here.png"), nullptr);
    EXPECT_FALSE(files()->getDataFromFile("Bg/Here.png").empty());
    // A font the package lacks: the pinned font stands in, which is no miss.
    EXPECT_NE(engine::Label::createWithTTF("字", "NoSuchFace.otf", 12), nullptr);
    // An empty name is not recorded either.
    files()->getDataFromFile("");
    // The message after the check is evaluated only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log()->getNames().empty()) << log()->getNames().front();
}

TEST_F(MissingResourceLogTest, TheCallbackHearsEachNameOnceAndTheCapHoldsMemory)
{
    std::vector<std::string> heard;
    log()->setOnMissing([&](const std::string& name) { heard.push_back(name); });
    log()->record("b.png");
    log()->record("a.png");
    log()->record("b.png");
    // The repeated "b.png" is dropped, and both the callback and the list keep the order of first
    // recording, not the alphabetical one.
    EXPECT_EQ(heard, (std::vector<std::string> { "b.png", "a.png" }));
    EXPECT_EQ(log()->getNames(), heard);

    heard.clear();
    log()->clear();
    // All these names differ, ten more than the log stores. The list stops growing at the cap,
    // while the callback still hears the ten that were not kept.
    for (std::size_t i = 0; i < MissingResourceLog::kMaxNames + 10; ++i)
        log()->record("flood/" + std::to_string(i) + ".png");
    EXPECT_EQ(log()->getNames().size(), MissingResourceLog::kMaxNames);
    EXPECT_EQ(heard.size(), MissingResourceLog::kMaxNames + 10);
    log()->setOnMissing(nullptr);
    // With no callback set, recording must still work and simply tell nobody.
    log()->record("after.png");
    EXPECT_EQ(heard.size(), MissingResourceLog::kMaxNames + 10);
}

TEST_F(MissingResourceLogTest, ThreadsRecordingTheSameNamesAreHeardOnce)
{
    // Atomic because the callback can run on any of the eight threads.
    std::atomic<int> heard { 0 };
    log()->setOnMissing([&](const std::string&) { ++heard; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            // Each thread asks for the 100 names twice, so 1600 failed reads must come down to 100
            // records. Checking for a name and adding it has to be one step across threads, or two
            // could both report it.
            for (int i = 0; i < 200; ++i)
                files()->getDataFromFile("Threads/" + std::to_string(i % 100) + ".bin");
        });
    // The totals are final only once all the threads have finished.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(heard.load(), 100);
    EXPECT_EQ(log()->getNames().size(), 100u);
}

} // namespace
