/*
 * Checks the animation description from its JSON text to the nodes built from it. The parser
 * either returns a complete description or null with a reason, and the tests feed it one document
 * that uses the whole format and a long list that break one rule or another. The cache loads files
 * through that parser and keeps one shared description per path, from which nodes are made. The
 * cache tests therefore change or unload the file between the calls, to show who still holds the
 * description. Paths are worked out without touching a file.
 */
#include "AnimTestSupport.h"

#include "anim/AnimData.h"

#include <gtest/gtest.h>

using anim::AnimCache;
using anim::AnimNode;
using anim::parseAnimData;
using animtest::AnimTest;

namespace {

// The least the parser accepts: a size, a frame rate and one section. Other tests build on it, so
// what they add is the only thing under test.
const char* kMinimal = R"({ "size": [10, 20], "fps": 60, "sections": [ { "label": "a", "frames": 1 } ] })";

TEST(AnimDataTest, ReadsTheWholeFormat)
{
    std::string error;
    // Two sections and two parts: the first part sets its fields explicitly, the second leaves
    // most to defaults and moves by keys. The events are out of order on purpose.
    auto data = parseAnimData(R"({
      "_comment": "fields starting with _ are ignored",
      "size": [200.5, 100],
      "fps": 24,
      "sections": [
        { "label": "one", "frames": 4, "events": [ { "name": "b", "frame": 3 }, { "name": "a", "frame": 1 },
                                                  { "name": "c", "frame": 3 } ] },
        { "label": "two", "frames": 10 }
      ],
      "parts": [
        { "name": "p.png", "image": "q.png", "position": [1, 2], "anchor": [0, 1], "scale": [2, 3],
          "rotation": 45, "opacity": 100, "z": -2, "visible": false },
        { "name": "r.png", "scale": 0.5,
          "keys": [ { "frame": 2, "rotation": 10 }, { "frame": 6, "rotation": 50, "scale": 2 } ] }
      ]
    })",
        &error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->size, engine::Size(200.5f, 100));
    EXPECT_EQ(data->frameRate, 24);
    // The timeline is the sections laid end to end: 4 and 10 frames make 14.
    EXPECT_EQ(data->totalFrames, 14);
    ASSERT_EQ(data->sections.size(), 2u);
    // The second section starts where the first stops. Its end is its last frame, not the one
    // after: 4 + 10 - 1 = 13.
    EXPECT_EQ(data->sections[1].start, 4);
    EXPECT_EQ(data->sections[1].end(), 13);
    ASSERT_EQ(data->sections[0].events.size(), 3u);
    // Events are ordered by frame, so "a" on frame 1 comes first although it was written second.
    // "b" and "c" share frame 3 and keep the order in which they were written.
    EXPECT_EQ(data->sections[0].events[0].name, "a");
    EXPECT_EQ(data->sections[0].events[1].name, "b");
    EXPECT_EQ(data->sections[0].events[2].name, "c");
    const anim::Part* p = data->findPart("p.png");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->image, "q.png");
    EXPECT_EQ(p->pose.position, engine::Vec2(1, 2));
    EXPECT_EQ(p->anchor, engine::Vec2(0, 1));
    EXPECT_EQ(p->pose.scale, engine::Vec2(2, 3));
    EXPECT_EQ(p->pose.rotation, 45);
    EXPECT_EQ(p->pose.opacity, 100);
    EXPECT_EQ(p->z, -2);
    EXPECT_FALSE(p->visible);
    const anim::Part* r = data->findPart("r.png");
    // Without an image the part's name serves as one, and without an anchor the middle is used.
    EXPECT_EQ(r->image, "r.png");
    EXPECT_EQ(r->anchor, engine::Vec2(0.5f, 0.5f));
    // Rotation between its keys, held outside them; scale from its one key.
    EXPECT_EQ(r->poseAt(0).rotation, 10);
    // Frame 4 lies halfway between the keys at 2 and 6, so the rotation is 10 + (50 - 10) * 2 / 4
    // = 30.
    EXPECT_EQ(r->poseAt(4).rotation, 30);
    EXPECT_EQ(r->poseAt(13).rotation, 50);
    // A single key holds for the whole timeline, so its 2 replaces the part's own 0.5 even before
    // frame 6. One number stands for both axes.
    EXPECT_EQ(r->poseAt(0).scale, engine::Vec2(2, 2));
    // No key mentions a position, so the part keeps its own at every frame.
    EXPECT_EQ(r->poseAt(3).position, engine::Vec2(0, 0));
    // The section found is the one inside the description, not a copy; the pointer is good only as
    // long as the description lives.
    EXPECT_EQ(data->findSection("two"), &data->sections[1]);
    EXPECT_EQ(data->findSection("three"), nullptr);
}

// Hostile and broken documents: each is refused with a reason, none crashes.
TEST(AnimDataTest, RefusesMalformedDocuments)
{
    // Nesting this deep could exhaust the stack of a parser that calls itself for each level, so
    // it has to be refused before that.
    std::string deep(100000, '[');
    // One byte over the limit, and nothing but spaces.
    std::string huge(anim::kMaxFileBytes + 1, ' ');
    // Each document is paired with a short note that is printed if it gets through. Frames count
    // from 0, so in a section of 2 frames an event on frame 2 is already past the end, as is a key
    // on frame 3 of a 3-frame timeline. The bad UTF-8 case is an ordinary string because a raw one
    // would keep \xff as four characters.
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "", "empty" },
        { "not json", "not JSON" },
        { "[1, 2]", "an array" },
        { "null", "null" },
        { std::string(kMinimal) + " trailing", "trailing text" },
        { R"({ "fps": 30, "sections": [ { "label": "a", "frames": 1 } ] })", "no size" },
        { R"({ "size": [1, 1], "sections": [ { "label": "a", "frames": 1 } ] })", "no fps" },
        { R"({ "size": [1, 1], "fps": 30 })", "no sections" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [] })", "empty sections" },
        { R"({ "size": "big", "fps": 30, "sections": [ { "label": "a", "frames": 1 } ] })", "size a string" },
        { R"({ "size": [1], "fps": 30, "sections": [ { "label": "a", "frames": 1 } ] })", "size of one number" },
        { R"({ "size": [-1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 1 } ] })", "negative size" },
        { R"({ "size": [1e9, 1], "fps": 30, "sections": [ { "label": "a", "frames": 1 } ] })", "huge size" },
        { R"({ "size": [1, 1], "fps": 0, "sections": [ { "label": "a", "frames": 1 } ] })", "zero fps" },
        { R"({ "size": [1, 1], "fps": -30, "sections": [ { "label": "a", "frames": 1 } ] })", "negative fps" },
        { R"({ "size": [1, 1], "fps": 1e999, "sections": [ { "label": "a", "frames": 1 } ] })", "overflowing number" },
        { R"({ "size": [1, 1], "fps": "30", "sections": [ { "label": "a", "frames": 1 } ] })", "fps a string" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 0 } ] })", "zero frames" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 1.5 } ] })", "fractional frames" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 1e6 } ] })", "frames a double" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 100001 } ] })", "too many frames" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "frames": 1 } ] })", "no label" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "", "frames": 1 } ] })", "empty label" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a\u0000b", "frames": 1 } ] })", "NUL in a label" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": 5, "frames": 1 } ] })", "label a number" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 1 }, { "label": "a", "frames": 1 } ] })",
            "duplicate label" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 1, "loop": true } ] })",
            "unknown field" },
        { R"({ "size": [1, 1], "size": [2, 2], "fps": 30, "sections": [ { "label": "a", "frames": 1 } ] })",
            "duplicate field" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 2, "events": [ { "name": "e", "frame": 2 } ] } ] })",
            "event past the section" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 2, "events": [ { "name": "e", "frame": -1 } ] } ] })",
            "negative event frame" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 2, "events": [ { "frame": 1 } ] } ] })",
            "event without a name" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 2, "events": { } } ] })",
            "events an object" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 1 } ], "parts": [ { "image": "x.png" } ] })",
            "part without a name" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 1 } ], "parts": [ { "name": "x" }, { "name": "x" } ] })",
            "duplicate part" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 1 } ], "parts": [ { "name": "x", "opacity": 256 } ] })",
            "opacity over 255" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 1 } ], "parts": [ { "name": "x", "scale": [1e6, 1] } ] })",
            "huge scale" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 1 } ], "parts": [ { "name": "x", "visible": 1 } ] })",
            "visible a number" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 3 } ], "parts": [ { "name": "x", "keys": [ { "frame": 3 } ] } ] })",
            "key past the timeline" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 3 } ], "parts": [ { "name": "x", "keys": [ { "frame": 2 }, { "frame": 1 } ] } ] })",
            "keys out of order" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 3 } ], "parts": [ { "name": "x", "keys": [ { "position": [1, 1] } ] } ] })",
            "key without a frame" },
        { R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 1 } ], "parts": { } })",
            "parts an object" },
        { "{ \"size\": [1, 1], \"fps\": 30, \"sections\": [ { \"label\": \"\xff\", \"frames\": 1 } ] }", "bad UTF-8" },
        { "{ \"x\": " + deep, "deep nesting" },
        { huge, "too large" },
    };
    for (const auto& [json, what] : cases) {
        // New for each document, so a reason left by the one before can't pass for this one's.
        std::string error;
        EXPECT_EQ(parseAnimData(json, &error), nullptr) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    // Comments may hold anything, even deep nesting.
    std::string commented = std::string(kMinimal);
    // Goes in right after the opening brace, so the result is the minimal document with one more
    // field in front. The brackets are balanced: this is valid JSON, and only the depth is
    // unusual.
    commented.insert(1, "\"_deep\": " + std::string(5000, '[') + std::string(5000, ']') + ", ");
    EXPECT_NE(parseAnimData(commented), nullptr);
}

TEST(AnimDataTest, TheSectionCountIsBounded)
{
    std::string sections;
    // One section more than allowed, each with its own label so that the duplicate check can't be
    // what refuses the document. The comma is left out before the first.
    for (int i = 0; i < anim::kMaxSections + 1; ++i)
        sections += (i ? "," : "") + std::string("{\"label\":\"s") + std::to_string(i) + "\",\"frames\":1}";
    std::string json = R"({"size":[1,1],"fps":30,"sections":[)" + sections + "]}";
    std::string error;
    EXPECT_EQ(parseAnimData(json, &error), nullptr);
    // The reason is checked as well as the null, to be sure the count was what stopped it.
    EXPECT_NE(error.find("too many"), std::string::npos) << error;
}

// Adds nothing to the shared fixture but a suite name; the files these tests load are written
// through the fixture's write.
class AnimCacheTest : public AnimTest { };

TEST_F(AnimCacheTest, PreloadKeepsTheParsedFile)
{
    write("Eff/Eff.sam", kMinimal);
    AnimCache* cache = AnimCache::getInstance();
    EXPECT_FALSE(cache->isLoaded("Eff/Eff.sam"));
    auto data = cache->load("Eff/Eff.sam");
    ASSERT_TRUE(data);
    EXPECT_TRUE(cache->isLoaded("Eff/Eff.sam"));
    // Compares the shared pointers: the second load hands out the same description instead of
    // parsing again.
    EXPECT_EQ(cache->load("Eff/Eff.sam"), data);
    // Nodes are built from the cached description, whatever the disk says now.
    write("Eff/Eff.sam", "broken");
    AnimNode* node = AnimNode::create("Eff/Eff.sam", 1, nullptr);
    ASSERT_NE(node, nullptr);
    // The addresses are equal, so the node refers to the cached description and has made no copy.
    EXPECT_EQ(&node->getData(), data.get());
    // Unloading drops it; the node keeps its description.
    cache->unload("Eff/Eff.sam");
    EXPECT_FALSE(cache->isLoaded("Eff/Eff.sam"));
    // The node shares ownership, so its labels can still be read after the cache has let go.
    EXPECT_EQ(node->getSectionLabels(), (std::vector<std::string> { "a" }));
    // With the cache entry gone the file is read again, and it now says "broken", so there is no
    // node.
    EXPECT_EQ(AnimNode::create("Eff/Eff.sam", 1, nullptr), nullptr);
    // Unloading a path twice, or one that was never loaded, does nothing.
    cache->unload("Eff/Eff.sam");
    cache->unload("Never/Never.sam");
}

TEST_F(AnimCacheTest, PurgeDropsEverything)
{
    write("A/A.sam", kMinimal);
    write("B/B.sam", kMinimal);
    AnimCache* cache = AnimCache::getInstance();
    std::string error;
    EXPECT_TRUE(cache->load("A/A.sam"));
    EXPECT_TRUE(cache->load("B/B.sam"));
    // The missing file gives null and a reason and leaves no entry behind, which is why the size
    // below is 2 and not 3.
    EXPECT_FALSE(cache->load("C/C.sam", &error));
    EXPECT_NE(error.find("not found"), std::string::npos);
    EXPECT_EQ(cache->size(), 2u);
    cache->purge();
    EXPECT_EQ(cache->size(), 0u);
    EXPECT_FALSE(cache->isLoaded("A/A.sam"));
}

TEST_F(AnimCacheTest, AMalformedFileIsNotCached)
{
    // Well-formed JSON with one value out of range, so it is the check of the contents that
    // refuses it.
    write("Bad/Bad.sam", R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": -1 } ] })");
    std::string error;
    EXPECT_FALSE(AnimCache::getInstance()->load("Bad/Bad.sam", &error));
    // The reason gives the place within the document, index included, so that an author can find
    // the field in a long file.
    EXPECT_NE(error.find("sections[0].frames"), std::string::npos) << error;
    // A failed load leaves nothing behind, so a corrected file can be loaded later without
    // unloading first.
    EXPECT_FALSE(AnimCache::getInstance()->isLoaded("Bad/Bad.sam"));
}

TEST(AnimCachePathTest, TheSheetLiesBesideTheFile)
{
    EXPECT_EQ(AnimCache::sheetPathFor("Wait/Loading/Loading.sam"), "Wait/Loading/Loading.plist");
    // Only what follows the last dot is exchanged; the dots in the folder and earlier in the name
    // stay.
    EXPECT_EQ(AnimCache::sheetPathFor("a.b/c.d.sam"), "a.b/c.d.plist");
    EXPECT_EQ(AnimCache::sheetPathFor("noext"), "plist");
}

} // namespace
