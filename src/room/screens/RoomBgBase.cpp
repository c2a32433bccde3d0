/*
 * Lays background pictures side by side in one node and moves that node against the steps of a
 * walking avatar, so that the view seems to follow the figure. startMoveMyAvatar stores the walk
 * and schedules updateMoveMyAvatar, which scrolls the field, steps the avatar and finally calls
 * stopMove. The walk state here is the field's own, separate from the one RoomAvatar keeps for its
 * startMove. The subclasses differ in the picture they hand to init and in whether the field
 * follows; the lobby and guild fields pick theirs by date from a stored list, with a packaged
 * picture as fallback.
 */
#include "room/screens/RoomBgBase.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "data/DefinePath.h"
#include "data/FileAsync.h"
#include "data/ResourceManager.h"
#include "room/screens/RoomAvatar.h"
#include "room/screens/RoomStep.h"
#include "ui/ServerFrameSprite.h"
#include "ui/TouchMovePointerAnim.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

namespace {

engine::Size visibleSize()
{
    return engine::Director::getInstance()->getVisibleSize();
}

engine::Vec2 visibleOrigin()
{
    return engine::Director::getInstance()->getVisibleOrigin();
}

// The frame "<framePrefix><id>.png" of the downloaded background sheet
// "<pathPrefix><id>/<id>"; null when the sheet or the frame is missing.
std::string serverSheet(const std::string& pathPrefix, std::uint32_t id)
{
    const std::string n = std::to_string(id);
    return pathPrefix + n + "/" + n;
}

engine::Sprite* serverBg(const std::string& pathPrefix, std::uint32_t id, const std::string& framePrefix)
{
    return ServerFrameSprite::create(serverSheet(pathPrefix, id), framePrefix + std::to_string(id) + ".png");
}

// The default also stands in for an entry in date whose id is 0 or whose download is missing, so a
// season without a usable picture still gives a field.
engine::Sprite* seasonOrDefault(const std::vector<RoomBgBaseSetting>& seasons, const char* fallback)
{
    engine::Sprite* picture = RoomBgBase::createSeasonSprite(seasons);
    return picture ? picture : engine::Sprite::create(fallback);
}

} // namespace

RoomBgBase* RoomBgBase::create(const std::vector<engine::Sprite*>& pictures, bool followFlg)
{
    auto* bg = new RoomBgBase();
    return engine::autoreleaseIfInitialised(bg, bg->init(pictures, followFlg));
}

bool RoomBgBase::init(const std::vector<engine::Sprite*>& pictures, bool followFlg)
{
    if (!Node::init())
        return false;
    m_followFlg = followFlg;
    m_container = engine::Sprite::create();
    float width = 0;
    float height = 0;
    // Pictures of 600 and 400 points get their centres at x 300 and 800, and the field becomes
    // 1000 wide. Null pictures are skipped without leaving a gap. The last picture sets the
    // field's height, so pictures in one row need equal heights.
    for (engine::Sprite* picture : pictures) {
        if (!picture)
            continue;
        const engine::Size size = picture->getContentSize();
        picture->setPosition(width + size.width / 2, size.height / 2);
        m_container->addChild(picture);
        width += size.width;
        height = size.height;
    }
    m_container->setContentSize({ width, height });
    m_container->setPosition(width / 2, height / 2);
    addChild(m_container);
    setContentSize({ width, height });
    // The limits in updateMoveMyAvatar take the node's position as the field's centre and depend
    // on this anchor.
    setAnchorPoint({ 0.5f, 0.5f });
    setViewRect();
    return true;
}

void RoomBgBase::setPosition(const engine::Vec2& position)
{
    Node::setPosition(position);
    setViewRect();
}

void RoomBgBase::setPositionX(float x)
{
    Node::setPositionX(x);
    setViewRect();
}

void RoomBgBase::setPositionY(float y)
{
    Node::setPositionY(y);
    setViewRect();
}

// The rectangle starts at its lower left corner: a visible size of 640 by 960 around (320, 480)
// gives origin (0, 0).
engine::Rect RoomBgBase::getViewRect(const engine::Vec2& centre) const
{
    const engine::Size size = visibleSize();
    return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

void RoomBgBase::setViewRect()
{
    const engine::Size size = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    m_viewRect = getViewRect({ origin.x + size.width / 2, origin.y + size.height / 2 });
}

void RoomBgBase::startMoveMyAvatar(RoomAvatar* avatar, const engine::Vec2& pointer, const engine::Vec2& move)
{
    if (!avatar)
        return;
    // Kept after the walk as well, because stopMove plays the wait motion on it; the avatar must
    // still exist whenever stopMove is called.
    m_avatar = avatar;
    // A walk that replaces a running one keeps its motion.
    if (m_move.x == 0 && m_move.y == 0)
        avatar->playMotionWalk(true, nullptr);
    m_move = move;
    // Measured from where the avatar stands now, so a new tap during a walk drops the old
    // destination completely.
    m_walkEnd = avatar->getPosition() + move;
    m_frameMove = roomstep::fixedMoveAmount(move);
    avatar->setFlipX(m_frameMove.x < 0);
    if (!m_pointer) {
        m_pointer = TouchMovePointerAnim::create();
        // A child of the field, so the mark scrolls with the ground the player tapped.
        addChild(m_pointer);
    }
    m_pointer->setPosition(pointer.x, pointer.y + m_pointer->getContentSize().height / 2);
    m_pointer->playAnim();
    // A walk that replaces a running one just swaps the values under the update already scheduled.
    if (!isScheduled(kMoveKey))
        schedule([this](float dt) { updateMoveMyAvatar(dt); }, kMoveKey);
}

void RoomBgBase::updateMoveMyAvatar(float /*dt*/)
{
    if (!m_avatar || (m_move.x == 0 && m_move.y == 0)) {
        stopMove();
        return;
    }
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    // The follow lines are in screen space while the avatar's position is in the field's
    // coordinates, so the avatar has to stand directly in this node.
    const engine::Vec2 w = convertToWorldSpace(m_avatar->getPosition());
    const float cx = visible.width * 0.5f + origin.x;
    const float cy = visible.height * 0.6f + origin.y;
    const engine::Vec2 step { roomstep::clampStep(m_frameMove.x, m_move.x), roomstep::clampStep(m_frameMove.y, m_move.y) };
    // How far the step carries the avatar past the follow line.
    const auto overshoot = [](float at, float s, float line) {
        const float next = at + s;
        if ((s > 0 && next >= line) || (s < 0 && next <= line))
            return next - line;
        return 0.0f;
    };
    engine::Vec2 over { overshoot(w.x, step.x, cx), overshoot(w.y, step.y, cy) };
    if (m_followFlg && (over.x != 0 || over.y != 0)) {
        const engine::Vec2 n = convertToNodeSpace({ cx - over.x, cy - over.y });
        const engine::Size size = getContentSize();
        if ((step.x > 0 && n.x + visible.width * 0.5f >= size.width) || (step.x < 0 && n.x - visible.width * 0.5f <= 0))
            over.x = 0;
        if ((step.y > 0 && n.y + visible.height * 0.5f >= size.height)
            || (step.y < 0 && n.y - visible.height * 0.5f <= 0))
            over.y = 0;
        // The field moves against the overshoot: in the example above it goes 3 left while the
        // avatar goes 5 right inside it, so on screen the figure lands on 320.
        engine::Vec2 pos = getPosition() - over;
        // Keeps the field covering the screen. For a field 1000 wide and a screen of 640, x stays
        // between 140 and 500: at 500 the left edge sits at 0, at 140 the right edge sits at 640.
        // The height works the same way.
        if (pos.x >= size.width * 0.5f)
            pos.x = size.width * 0.5f;
        if (pos.x <= visible.width - size.width * 0.5f)
            pos.x = visible.width - size.width * 0.5f;
        if (pos.y >= size.height * 0.5f)
            pos.y = size.height * 0.5f;
        if (pos.y <= visible.height - size.height * 0.5f)
            pos.y = visible.height - size.height * 0.5f;
        setPosition(pos);
    }
    // The rest shrinks by exactly the step taken. When it reaches zero the update still runs once
    // more, and that frame calls stopMove.
    if (step.x != 0 || step.y != 0) {
        m_move = m_move - step;
        // The last step lands on the destination itself, not a hair short.
        m_avatar->setPosition(m_move.x == 0 && m_move.y == 0 ? m_walkEnd : m_avatar->getPosition() + step);
    } else {
        // A move too small for a float step would never end.
        m_move = {};
    }
}

// Ends the walk where the avatar stands, without jumping to the destination, and leaves the field
// scrolled as it is. Called with no walk running, it still puts the last walked avatar into its
// wait motion.
void RoomBgBase::stopMove()
{
    unschedule(kMoveKey);
    m_move = {};
    m_frameMove = {};
    if (m_pointer)
        m_pointer->stopAnim();
    if (m_avatar)
        m_avatar->playMotionWait(true, nullptr);
}

std::vector<RoomBgBaseSetting> RoomBgBase::getSeasonData(const VariantMap& map)
{
    const VariantMap* season = ServerResponse::findMap(map, "season");
    const VariantMap& entries = season ? *season : map;
    std::vector<RoomBgBaseSetting> out;
    // Fields missing from an entry read as 0. The result keeps the map's iteration order, which
    // matters because createSeasonSprite takes the first entry in date.
    for (const auto& [key, value] : entries) {
        const VariantMap* entry = value.isMap() ? &value.getMap() : nullptr;
        if (!entry)
            continue;
        out.push_back({ ServerResponse::getIVal(*entry, "start", 0), ServerResponse::getIVal(*entry, "end", 0),
            static_cast<std::uint32_t>(ServerResponse::getIVal(*entry, "img_id", 0)) });
    }
    return out;
}

// With one entry past, a second in date with id 0 and a third in date with id 7, the result is
// null: the third is not tried. The same holds when the second has an id but its sheet is missing.
engine::Sprite* RoomBgBase::createSeasonSprite(const std::vector<RoomBgBaseSetting>& seasons)
{
    for (const RoomBgBaseSetting& season : seasons) {
        if (!DateTime::checkDate(season.start, season.end))
            continue;
        // The first entry in date decides, even with no picture.
        if (season.imgId == 0)
            return nullptr;
        return serverBg(DefinePathUtil::getDefine().DEF_PATH_REFERENCE_LOBBY_BG, season.imgId, "lobby_bg_");
    }
    return nullptr;
}

RoomBgLobby* RoomBgLobby::create()
{
    auto* bg = new RoomBgLobby();
    return engine::autoreleaseIfInitialised(bg, bg->init());
}

bool RoomBgLobby::init()
{
    // The stored list is read anew for each field made, so a list saved with writeData shows from
    // the next create and does not change a field already on screen.
    return RoomBgBase::init({ seasonOrDefault(getSeasonData(), kDefaultPicture) }, true);
}

VariantMap RoomBgLobby::readData()
{
    return FileAsync::getInstance()->readValueMap(kFile, true);
}

bool RoomBgLobby::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFile, map, true);
}

RoomBgGuild* RoomBgGuild::create()
{
    auto* bg = new RoomBgGuild();
    return engine::autoreleaseIfInitialised(bg, bg->init());
}

bool RoomBgGuild::init()
{
    // Works as in the lobby but with its own file and default, so saving one list leaves the other
    // alone.
    return RoomBgBase::init({ seasonOrDefault(getSeasonData(), kDefaultPicture) }, true);
}

VariantMap RoomBgGuild::readData()
{
    return FileAsync::getInstance()->readValueMap(kFile, true);
}

bool RoomBgGuild::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFile, map, true);
}

RoomBgQuestStartingWait* RoomBgQuestStartingWait::create(std::uint32_t bgId)
{
    auto* bg = new RoomBgQuestStartingWait();
    return engine::autoreleaseIfInitialised(bg, bg->init(bgId));
}

bool RoomBgQuestStartingWait::init(std::uint32_t bgId)
{
    // Without following, updateMoveMyAvatar still walks the avatar but skips the whole scrolling
    // part.
    return RoomBgBase::init({ createBg(bgId) }, false);
}

engine::Sprite* RoomBgQuestStartingWait::createBg(std::uint32_t bgId)
{
    // Id 0 means no background was chosen, so no sheet is looked up for it.
    if (bgId != 0) {
        // The quest's battle background: the battle's own sheet.
        if (engine::Sprite* picture = serverBg(DefinePathUtil::getDefine().DEF_PATH_REFERENCE_BATTLE_BG, bgId, "battle_bg_"))
            return picture;
    }
    return engine::Sprite::create(kDefaultPicture);
}

// Gives a file name where createBg gives a sprite. Both treat id 0 alike and build the sheet's
// path with serverSheet, so a change to one belongs in the other too.
std::string RoomBgQuestStartingWait::getImageFile(std::uint32_t bgId)
{
    if (bgId != 0) {
        std::string sheet = ResourceManager::getInstance()->spriteFrameTexture(
            serverSheet(DefinePathUtil::getDefine().DEF_PATH_REFERENCE_BATTLE_BG, bgId));
        if (!sheet.empty())
            return sheet;
    }
    return kDefaultPicture;
}
