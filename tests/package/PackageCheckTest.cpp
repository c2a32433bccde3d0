// The application package checked whole: every layout loads through the
// layout loader and every animation through the animation runtime without a
// missing picture, every picture of the list is there at its size, every Ogg
// file decodes, and every file that the game's code names is found through
// the game's search paths.

#include "platform/engine/DrawablesTest.h"

#include "anim/AnimCache.h"
#include "anim/AnimNode.h"
#include "core/qiv/OggDecoder.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/MissingResourceLog.h"
#include "engine/Scale9Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using support::packageDir;

// The package's files with the extension, relative to it, sorted.
std::vector<std::string> packageFiles(const std::string& extension)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(packageDir()))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            names.push_back(fs::relative(entry.path(), packageDir()).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

class PackageCheckTest : public drawtest::DrawablesTest {
protected:
    void SetUp() override
    {
        DrawablesTest::SetUp();
        // As the game finds its files: its search paths over the package.
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, packageDir()));
        engine::FileUtils::getInstance()->setSearchPaths({ "Animations", "Images", "Layouts", "Sounds", "Others", "Fonts" });
        engine::FileUtils::getInstance()->purgeCachedEntries();
        misses()->clear();
    }
    void TearDown() override
    {
        anim::AnimCache::delInstance();
        misses()->clear();
        DrawablesTest::TearDown();
    }
    static engine::MissingResourceLog* misses() { return engine::MissingResourceLog::getInstance(); }
    static std::string joined(const std::vector<std::string>& names)
    {
        std::string text;
        for (const auto& name : names)
            text += "\n  " + name;
        return text;
    }
};

TEST_F(PackageCheckTest, EveryLayoutLoadsWithEveryPictureItNames)
{
    const auto layouts = packageFiles(".csb");
    ASSERT_FALSE(layouts.empty());
    for (const auto& name : layouts) {
        misses()->clear();
        std::string error;
        engine::Node* root = engine::layout::createNode(packageDir() + name, &error);
        EXPECT_NE(root, nullptr) << name << ": " << error;
        EXPECT_TRUE(misses()->getNames().empty()) << name << " names files the package lacks:" << joined(misses()->getNames());
    }
}

// A nine-slice stretches its middle over the frame; insets given in pixels
// instead of points put that middle on the picture's outer pixel or past it,
// and the whole frame takes the colour of its edge.
TEST_F(PackageCheckTest, EveryNineSliceStretchesAMiddleInsideItsPicture)
{
    std::vector<std::string> faults;
    for (const auto& name : packageFiles(".csb")) {
        engine::Node* root = engine::layout::createNode(packageDir() + name);
        if (!root)
            continue;
        std::vector<const engine::Node*> stack { root };
        while (!stack.empty()) {
            const engine::Node* node = stack.back();
            stack.pop_back();
            for (const engine::Node* child : node->getChildren())
                stack.push_back(child);
            const auto* frame = dynamic_cast<const engine::Scale9Sprite*>(node);
            const auto* button = dynamic_cast<const engine::ui::Button*>(node->getParent());
            if (!frame || !frame->getTexture() || (button && !button->isScale9Enabled()))
                continue;
            const engine::Size own = frame->getOriginalSize();
            const engine::Rect& caps = frame->getCapInsets();
            constexpr float kEdge = 0.5f; // one pixel at the content scale of 2
            if (caps.getMinX() < kEdge || caps.getMinY() < kEdge || caps.getMaxX() > own.width - kEdge
                || caps.getMaxY() > own.height - kEdge) {
                std::ostringstream line;
                line << name << " " << node->getName() << ": insets (" << caps.origin.x << ", " << caps.origin.y
                     << ", " << caps.size.width << ", " << caps.size.height << ") on " << own.width << " x "
                     << own.height;
                faults.push_back(line.str());
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << "nine-slices whose middle is not inside their picture:" << joined(faults);
}

TEST_F(PackageCheckTest, EveryAnimationPlaysWithEveryPartItNames)
{
    const auto animations = packageFiles(".sam");
    ASSERT_FALSE(animations.empty());
    for (const auto& name : animations) {
        misses()->clear();
        std::string error;
        ASSERT_NE(anim::AnimCache::getInstance()->load(packageDir() + name, &error), nullptr) << name << ": " << error;
        anim::AnimNode* node = anim::AnimNode::create(packageDir() + name, 0, nullptr);
        EXPECT_NE(node, nullptr) << name;
        EXPECT_TRUE(misses()->getNames().empty()) << name << " names files the package lacks:" << joined(misses()->getNames());
    }
}

// The weapon rigs swap their effect placeholders for effect pictures (the
// down signboard, the light and ripple, the hit, heal and support effects):
// a standing figure shows none of them, and each shows in its own section.
TEST_F(PackageCheckTest, TheWeaponRigsShowTheirEffectsOnlyInTheSectionsTheyPlayIn)
{
    const std::regex effect("_(165x165|170x206|694x694|(700x500|500x500|360x360|400x400|500x400|400x300|512x512)(_[0-9]+)?)\\.png$");
    const std::regex signboard("_170x206\\.png$");
    for (const char* rig : { "120", "121", "122", "123", "124", "125" }) {
        const std::string file = packageDir() + "Animations/Avatar/" + rig + "/" + rig + ".sam";
        anim::AnimNode* node = anim::AnimNode::create(file, 0, nullptr);
        ASSERT_NE(node, nullptr) << file;
        int effects = 0;
        for (const std::string& section : { std::string("wait"), std::string("down_board") }) {
            ASSERT_TRUE(node->showSectionFirstFrame(section)) << rig << " " << section;
            for (const std::string& name : node->getPartNames()) {
                if (!std::regex_search(name, effect))
                    continue;
                effects += section == "wait";
                const bool shown = section == "down_board" && std::regex_search(name, signboard);
                engine::Node* part = node->getPartNode(name);
                ASSERT_NE(part, nullptr) << name;
                EXPECT_EQ(part->getOpacity(), shown ? 255 : 0) << rig << " " << section << " " << name;
            }
        }
        EXPECT_GT(effects, 0) << rig;
    }
}

TEST_F(PackageCheckTest, EveryListedPictureIsThereAtItsSize)
{
    std::ifstream list(packageDir() + "pictures.txt");
    ASSERT_TRUE(list);
    int count = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        std::string file;
        int width = 0;
        int height = 0;
        if (line.front() == '"') {
            fields.get();
            std::getline(fields, file, '"');
        } else {
            fields >> file;
        }
        fields >> width >> height;
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(packageDir() + file)) << file << " is not made; build velmora_package";
        EXPECT_EQ(image.getWidth(), width) << file;
        EXPECT_EQ(image.getHeight(), height) << file;
        ++count;
    }
    EXPECT_EQ(count, static_cast<int>(packageFiles(".png").size())) << "a PNG of the package is in no list";
}

// A guardian's image pack swaps its frames for its tribe's body parts
// (Downloads/img/guardian/TRIBE/ID.zip/ID.png over the parts of
// Downloads/motion/guardian/GuardianTRIBE.zip): as see-through as the parts
// it stands for, so that a figure reads as overlapping parts, not one block.
TEST_F(PackageCheckTest, AGuardiansImagesAreAsSeeThroughAsTheBodyPartsTheyReplace)
{
    const std::regex sheet(R"(Downloads/img/guardian/([0-9]+)/([0-9]+)\.zip/\2\.png)");
    const auto alphaInside = [](const std::string& file) {
        engine::Image image;
        if (!image.initWithImageFile(packageDir() + file) || image.getWidth() < 3 || image.getHeight() < 3)
            return -1;
        return int(image.getPixel(2, 2).at(3)); // inside the darker edge
    };
    int sheets = 0;
    for (const auto& name : packageFiles(".png")) {
        std::smatch found;
        if (!std::regex_match(name, found, sheet))
            continue;
        const std::string parts = "Downloads/motion/guardian/Guardian" + found[1].str() + ".zip/";
        int partAlpha = -1;
        for (const auto& part : packageFiles(".png"))
            if (part.rfind(parts, 0) == 0)
                partAlpha = std::max(partAlpha, alphaInside(part));
        ASSERT_GE(partAlpha, 0) << name << ": its tribe has no body parts in " << parts;
        EXPECT_LE(alphaInside(name), partAlpha) << name << " is more opaque than the parts it replaces";
        ++sheets;
    }
    EXPECT_GT(sheets, 0);
}

// A guardian's figure at the screens' scale of 2 (one point of the figure a
// point of the screen) stands as a figure does: the matching room puts the
// "YOU" plate 50 points above its centre, which its body must leave clear.
TEST_F(PackageCheckTest, AGuardiansFigureLeavesTheYouPlateAboveItClear)
{
    engine::Image plate;
    ASSERT_TRUE(plate.initWithImageFile(packageDir() + "Images/Parts/Guardian/Battle/YouText.png"));
    const float plateFoot = 50 - plate.getHeight() / engine::Director::getInstance()->getContentScaleFactor() / 2;
    for (const char* tribe : { "1", "2", "3", "4" }) {
        const std::string file
            = packageDir() + "Downloads/motion/guardian/Guardian" + tribe + ".zip/Guardian" + tribe + ".sam";
        anim::AnimNode* node = anim::AnimNode::create(file, 0, nullptr);
        ASSERT_NE(node, nullptr) << file;
        ASSERT_TRUE(node->showSectionFirstFrame("wait")) << file;
        float top = 0;
        for (const std::string& name : node->getPartNames()) {
            const engine::Node* part = node->getPartNode(name);
            ASSERT_NE(part, nullptr) << name;
            const engine::Rect box = part->getBoundingBox();
            top = std::max(top, part->getParent()->convertToWorldSpace(engine::Vec2(box.getMinX(), box.getMaxY())).y
                    - node->convertToWorldSpace(engine::Vec2::ZERO).y);
        }
        EXPECT_LE(top - node->getContentSize().height / 2, plateFoot) << "tribe " << tribe << "'s figure";
    }
}

TEST_F(PackageCheckTest, EveryOggDecodes)
{
    const auto sounds = packageFiles(".ogg");
    ASSERT_FALSE(sounds.empty()) << "no sounds are made; build velmora_package";
    for (const auto& name : sounds) {
        qiv::OggDecoder decoder;
        ASSERT_TRUE(decoder.prepare(packageDir() + name)) << name;
        EXPECT_FALSE(decoder.decodeAll().empty()) << name;
        EXPECT_GT(decoder.sampleRate(), 0) << name;
    }
}

// The file names in the game's code (string literals ending in a resource's
// extension, outside comments) are each found as the game looks them up, or,
// for a file the game downloads, at that path of the download or API host.
TEST_F(PackageCheckTest, EveryFileTheCodeNamesIsInThePackage)
{
    const std::regex literal(R"re("([A-Za-z0-9_][A-Za-z0-9_/]*\.(csb|sam|png|ogg))")re");
    std::set<std::string> named;
    for (const auto& entry : fs::recursive_directory_iterator(support::sourceDir() + "/src")) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h" && extension != ".inc"))
            continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const std::size_t start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line.compare(start, 2, "//") == 0)
                continue;
            const std::string code = line.substr(0, line.find("//"));
            for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it)
                named.insert((*it)[1].str());
        }
    }
    ASSERT_GT(named.size(), 100u);
    std::vector<std::string> missing;
    for (const auto& name : named)
        if (engine::FileUtils::getInstance()->fullPathForFilename(name).empty()
            && !fs::is_regular_file(packageDir() + "Downloads/" + name)
            && !fs::is_regular_file(packageDir() + "ApiFiles/" + name))
            missing.push_back(name);
    EXPECT_TRUE(missing.empty()) << "the code names files the package lacks:" << joined(missing);
}

} // namespace
