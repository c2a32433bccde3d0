/*
 * Runs the two choices that come before the avatar maker: sex, then speciality. One
 * reference-counted model is passed from screen to screen, and each tap on a new choice writes to
 * it at once, so going back or on loses nothing already stored. Leaving the speciality screen
 * forward first makes sure the weapon's motion files are there, then draws a random face and hair,
 * loads the pictures needed and finally opens the maker. Each screen has a leaving flag that lets
 * only one departure start.
 */
#include "tutorial/screens/TutorialSelectScenes.h"

#include "avatar/AvatarAnim.h"
#include "core/File.h"
#include "data/Define.h"
#include "data/DefinePath.h"
#include "data/ResourceSimple.h"
#include "equip/data/EquipmentBaseManager.h"
#include "equip/data/EquipmentOperation.h"
#include "tutorial/data/TutorialAvatarMakeModel.h"
#include "tutorial/requests/TutorialGetResourceConnect.h"
#include "tutorial/screens/TutorialPlaceholderScene.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

#include <new>
#include <utility>
#include <vector>

namespace {

using Model = TutorialAvatarMakeModel;

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kCheck = "Parts/General/CheckLarge.png";
// These tags have to match the nodes in the layout files. A button whose tag is not found is left
// out, without an error.
constexpr int kMaleTag = 133;
constexpr int kFemaleTag = 135;
constexpr int kSexNextTag = 136;
constexpr int kSexNextText = 138;
constexpr int kSpecialityNextTag = 119;
constexpr int kSpecialityNextText = 124;
constexpr int kSpecialityBackTag = 125;
constexpr const char* kMakerKey = "openMaker";

// Function-local storage shared by all instances of the screen; it stays empty until
// setMakerBuilder fills it.
TutorialSelectSpecialityScene::MakerBuilder& makerBuilder()
{
    static TutorialSelectSpecialityScene::MakerBuilder builder;
    return builder;
}

// The returned reference keeps the model alive for the screen that stores it; without a model
// passed in, the choices start on a new one.
engine::RefPtr<Model> modelOrFresh(Model* model)
{
    return engine::RefPtr<Model>(model ? model : Model::create());
}

// The background and header of both screens; the layout, not yet added.
engine::Node* openScreen(engine::Layer* layer, const char* layout)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = layer->getContentSize();
    engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgDetail.png");
    background->setPosition(size.width / 2, size.height / 2);
    layer->addChild(background);
    if (HeaderEx* header = HeaderEx::createTitleOnly("アバター作成")) {
        header->setPosition(
            visible.width / 2 + origin.x, visible.height - header->getContentSize().height / 2 + origin.y);
        layer->addChild(header);
    }
    // Returned unattached so that the caller can fill it first and add it last, above the
    // background and header. The result may be null, which the callers test.
    return engine::layout::createNode(layout);
}

void button(engine::Node* node, std::function<void()> tap, TouchSe se)
{
    // Lets callers pass a tag lookup straight in, even when it found nothing.
    if (!node)
        return;
    TouchNode::addTouchNode(
        node, [tap = std::move(tap)](engine::Ref*) { tap(); }, nullptr, nullptr, nullptr, nullptr, nullptr, se);
}

void caption(engine::Node* node, int tag, const std::string& text)
{
    if (auto* label = engine::layout::childAs<engine::ui::Text>(node, { tag }))
        label->setString(text);
}

void centreLayout(engine::Layer* layer, engine::Node* layout)
{
    const engine::Size size = layer->getContentSize();
    layout->setAnchorPoint({ 0.5f, 0.5f });
    layout->setPosition(size.width / 2, size.height / 2);
    layer->addChild(layout);
}

MyScene* hold(engine::Layer* layer, const char* name)
{
    // A layer that failed to build still gives a named, empty scene; null comes back only when the
    // scene itself cannot be made.
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName(name);
    scene->setKeyEnabled(false);
    if (layer)
        scene->addChild(layer);
    return scene;
}

void replace(engine::Scene* scene)
{
    if (scene)
        engine::Director::getInstance()->replaceScene(scene);
}

// One record drawn from the list, or null.
EquipmentBase* pick(const EquipmentBaseManager::List& list)
{
    return Model::drawOne(list);
}

} // namespace

// ---- TutorialSelectSexScene ----

MyScene* TutorialSelectSexScene::scene(TutorialAvatarMakeModel* model)
{
    return hold(create(model), kName);
}

TutorialSelectSexScene* TutorialSelectSexScene::create(TutorialAvatarMakeModel* model)
{
    auto* layer = new (std::nothrow) TutorialSelectSexScene();
    return layer ? engine::autoreleaseIfInitialised(layer, layer->init(model)) : nullptr;
}

bool TutorialSelectSexScene::init(TutorialAvatarMakeModel* model)
{
    if (!Layer::init())
        return false;
    setName(kName);
    m_model = modelOrFresh(model);
    // Either a missing model or a missing layout leaves m_layout null, so the one test below
    // covers both.
    m_layout = m_model ? openScreen(this, kLayout) : nullptr;
    if (!m_layout)
        return false;
    button(engine::layout::findNodeByTag(m_layout, kMaleTag), [this] { toCheck(Model::Male); }, TouchSe::Select);
    button(engine::layout::findNodeByTag(m_layout, kFemaleTag), [this] { toCheck(Model::Female); }, TouchSe::Select);
    if (engine::Node* nextButton = engine::layout::findNodeByTag(m_layout, kSexNextTag)) {
        caption(nextButton, kSexNextText, "次へ");
        button(nextButton, [this] { next(); }, TouchSe::Yes);
    }
    // Building the screen draws the clothes anew and resets voice and name.
    m_model->setSexType(m_model->getSexType());
    // m_check is still null at this point, so this call only places the mark and does not set the
    // sex a second time.
    toCheck(m_model->getSexType());
    centreLayout(this, m_layout);
    return true;
}

// An existing mark means the screen is already set up and this is a tap. Only then is the model
// written; the first call from init merely shows the current choice.
void TutorialSelectSexScene::toCheck(std::int32_t sex)
{
    if (m_check) {
        // Tapping the sex already chosen must change nothing, because setting it again would draw
        // other clothes and reset the voice and name.
        if (m_model->getSexType() == sex)
            return;
        m_check->removeFromParentAndCleanup(true);
        m_check = nullptr;
        m_model->setSexType(static_cast<Model::SexType>(sex));
    }
    engine::Node* target = engine::layout::findNodeByTag(m_layout, sex == Model::Male ? kMaleTag : kFemaleTag);
    if (!target)
        return;
    m_check = Layout::createSpriteOrEmpty(kCheck);
    m_check->setPosition(target->getContentSize().width * 0.5f, m_check->getContentSize().height * 0.25f);
    target->addChild(m_check);
}

void TutorialSelectSexScene::next()
{
    // A second tap finds the flag set and returns, so two scenes are never built for one
    // departure.
    if (std::exchange(m_leaving, true))
        return;
    // The new screen takes its own reference to the model, which therefore survives this screen's
    // removal.
    replace(TutorialSelectSpecialityScene::scene(m_model.get()));
}

// ---- TutorialSelectSpecialityScene ----

void TutorialSelectSpecialityScene::setMakerBuilder(MakerBuilder builder)
{
    // Takes effect the next time the maker is opened. Passing an empty builder brings the
    // placeholder back.
    makerBuilder() = std::move(builder);
}

MyScene* TutorialSelectSpecialityScene::scene(TutorialAvatarMakeModel* model)
{
    return hold(create(model), kName);
}

TutorialSelectSpecialityScene* TutorialSelectSpecialityScene::create(TutorialAvatarMakeModel* model)
{
    auto* layer = new (std::nothrow) TutorialSelectSpecialityScene();
    return layer ? engine::autoreleaseIfInitialised(layer, layer->init(model)) : nullptr;
}

bool TutorialSelectSpecialityScene::init(TutorialAvatarMakeModel* model)
{
    if (!Layer::init())
        return false;
    setName(kName);
    m_model = modelOrFresh(model);
    m_layout = m_model ? openScreen(this, kLayout) : nullptr;
    if (!m_layout)
        return false;

    const Define define = DefineUtil::getDefine();
    struct Row {
        std::uint8_t speciality;
        const char* picture;
        const char* lines[3];
    };
    // The rows appear from top to bottom in this order. A speciality without a row gets no button,
    // and toCheck then has nowhere to put the mark.
    const Row rows[] = {
        { define.DEF_SPECIALTY_VANGUARD, "Parts/Status/IllustVanguard.png",
            { "強力な一撃が持ち味！", "前衛で攻撃、後衛では力を溜める", "得意武器は剣、槍、斧" } },
        { define.DEF_SPECIALTY_REARGUARD, "Parts/Status/IllustShooting.png",
            { "素早い攻撃が持ち味！", "前衛でも後衛でも攻撃ができる", "得意武器は弓、銃、投擲" } },
        { define.DEF_SPECIALTY_HEAL, "Parts/Status/IllustHeal.png",
            { "味方への支援が持ち味！", "前衛では防御/攻撃、後衛で回復", "得意武器は杖、楽器、薬" } },
    };
    std::vector<engine::MenuItem*> items;
    // With buttons 90 high the rows stand at 380, 280 and 180. The height moves on only after an
    // item was placed, so a row that is skipped leaves no gap.
    float y = 380;
    for (const Row& row : rows) {
        engine::Scale9Sprite* base = Layout::makeSquareYellowBtn(engine::Size(254, 90));
        if (!base)
            continue;
        const engine::Size size = base->getContentSize();
        // The picture stands on the item itself (the rest is rendered into it), so the mark can sit on it.
        engine::Sprite* picture = Layout::createSpriteOrEmpty(row.picture);
        picture->setScale(0.5f);
        // At half scale, a quarter of the full width is half the drawn width. A picture 100 wide
        // is drawn 50 wide, centred at 4 + 25 = 29, and the text starts at its right edge, 29 + 25
        // = 54.
        picture->setPosition(4 + picture->getContentSize().width * 0.25f, 2 + size.height / 2);
        picture->setTag(kPictureTag);
        const float x = picture->getPositionX() + picture->getContentSize().width * 0.25f;
        float lineY = size.height - 16;
        for (int line = 0; line < 3; ++line) {
            engine::Label* label = engine::Label::createWithTTF(row.lines[line], kFont, 12);
            label->setAnchorPoint({ 0, 1 });
            label->setLineHeight(label->getLineHeight() * 0.6f);
            if (line == 0)
                label->setTextColor(NamedColor::RED_4B);
            else
                label->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
            label->setPosition(x, lineY);
            base->addChild(label);
            // Each line moves down by the height of the label just placed plus 6, so a taller line
            // pushes the following ones down.
            lineY -= label->getContentSize().height + 6;
        }
        // Copied out because the tap closure outlives init, while row refers to a local array.
        const std::uint8_t speciality = row.speciality;
        engine::MenuItemSprite* item = Layout::createMenuItemSpriteRenderScale(
            base, [this, speciality](engine::Ref*) { toCheck(speciality); }, true, 1.2f, TouchSe::Select);
        if (!item)
            continue;
        item->addChild(picture);
        item->setPosition(m_layout->getContentSize().width / 2, y);
        y -= size.height + 10;
        m_items[speciality] = item;
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    // With the menu at the origin, the item positions set above count directly in the layout's
    // coordinates.
    menu->setPosition(0, 0);
    m_layout->addChild(menu);

    if (engine::Node* nextButton = engine::layout::findNodeByTag(m_layout, kSpecialityNextTag)) {
        caption(nextButton, kSpecialityNextText, "次へ");
        button(nextButton, [this] { next(); }, TouchSe::Yes);
    }
    button(engine::layout::findNodeByTag(m_layout, kSpecialityBackTag), [this] { back(); }, TouchSe::No);
    // Building the screen draws a weapon for the current speciality.
    m_model->setSpeciality(m_model->getSpeciality());
    // As no mark exists yet, this only shows the current speciality; the weapon drawn just above
    // is kept.
    toCheck(m_model->getSpeciality());
    centreLayout(this, m_layout);
    return true;
}

engine::MenuItemSprite* TutorialSelectSpecialityScene::getSpecialityItem(std::uint8_t speciality) const
{
    const auto found = m_items.find(speciality);
    return found == m_items.end() ? nullptr : found->second;
}

// Works like the sex screen's toCheck: a tap on the marked speciality returns early and so keeps
// the weapon already drawn, while another one moves the mark and draws anew.
void TutorialSelectSpecialityScene::toCheck(std::uint8_t speciality)
{
    if (m_check) {
        if (m_model->getSpeciality() == speciality)
            return;
        m_check->removeFromParentAndCleanup(true);
        m_check = nullptr;
        m_model->setSpeciality(speciality);
    }
    engine::MenuItemSprite* item = getSpecialityItem(speciality);
    engine::Node* picture = item ? engine::layout::findNodeByTag(item, kPictureTag) : nullptr;
    if (!picture)
        return;
    m_check = Layout::createSpriteOrEmpty(kCheck);
    // The mark is a child of the picture, which is drawn at half scale; 2.0 times 0.5 brings it
    // back to its own size.
    m_check->setScale(2.0f);
    m_check->setPosition(picture->getContentSize().width / 2, picture->getContentSize().height / 2);
    picture->addChild(m_check);
}

void TutorialSelectSpecialityScene::back()
{
    if (std::exchange(m_leaving, true))
        return;
    replace(TutorialSelectSexScene::scene(m_model.get()));
}

void TutorialSelectSpecialityScene::next()
{
    if (std::exchange(m_leaving, true))
        return;
    // Opening the maker is put off to the scheduler with no delay, so the scene is not replaced
    // from inside the loader's callback.
    const auto done = [this] { scheduleOnce([this](float) { openMaker(); }, 0, kMakerKey); };
    const EquipmentBase* weapon = m_model->getWeaponEquip();
    // Without a weapon, kind 0 is used for both the file test and the download.
    const std::uint8_t kind = weapon ? weapon->getKind() : 0;
    // The motion file with index 0 stands for the whole set of that kind: if it is present
    // locally, the motion download is skipped and only the pictures are loaded.
    if (File::fileExistsLocal(AvatarAnim::makeAnimFilePath(kind, 0))) {
        if (WaitConnect* wait = WaitConnect::create())
            addChild(wait, kWaitZ);
        equipInitResourceDownload(done);
        return;
    }
    TutorialGetResourceConnect* request = TutorialGetResourceConnect::create();
    if (!request) {
        // Nothing has been started on this path, so the flag is taken back and the buttons work
        // again.
        m_leaving = false;
        return;
    }
    // Each weapon kind has its own archive; kind 3 asks for a path ending in "3.zip".
    request->setResourcePath(
        { DefinePathUtil::getDefine().DEF_PATH_REFERENCE_AVATAR_MOTION + std::to_string(kind) + ".zip" });
    request->setEndRemoveFlg(true);
    request->setOnSuccessCallback([this, done] { equipInitResourceDownload(done); });
    addChild(request);
    // Comes last, once the path, the removal flag and the success callback are set and the request
    // is in the scene.
    request->connect();
}

// Works on a copy of the model's appearance and collects a picture pack for each part. The
// appearance stores equipment ids, whereas the packs are found by picture id, so the two must not
// be mixed up. Without a manager nothing is drawn and the pack list stays empty, but the load is
// still requested.
void TutorialSelectSpecialityScene::equipInitResourceDownload(std::function<void()> done)
{
    Model::Appearance data = m_model->getEquipIdData();
    EquipmentBaseManager* manager = m_model->getSelectEquipmentManager(m_model->getSexType());
    std::vector<ResourceSimple::Item> packs;
    if (manager) {
        const Define define = DefineUtil::getDefine();
        if (EquipmentBase* front = pick(manager->getDataWithKind(define.DEF_EQUIPMENT_HAIR))) {
            data[EquipmentOperation::HairFront] = front->getEquipId();
            packs.push_back(ResourceSimple::getAvatarUrlPath(define.DEF_EQUIPMENT_HAIR, static_cast<int>(front->getImgId())));
            // The back hair is drawn only among records with the front's colour id, so the two
            // match. Without a front there is no back draw either, and both keep the values they
            // had.
            if (EquipmentBase* back
                = pick(manager->getDataWithKindColor(define.DEF_EQUIPMENT_HAIR, front->getColorId()))) {
                data[EquipmentOperation::HairBack] = back->getEquipId();
                packs.push_back(
                    ResourceSimple::getAvatarUrlPath(define.DEF_EQUIPMENT_HAIR, static_cast<int>(back->getImgId())));
            }
        }
        if (EquipmentBase* skin = pick(manager->getDataWithAllSkin())) {
            // Unlike the other parts, skin is stored as the value skinValue derives from the
            // record, not as the equipment id.
            data[EquipmentOperation::Skin] = Model::skinValue(*skin);
            packs.push_back(
                ResourceSimple::getAvatarUrlPath(define.DEF_EQUIPMENT_SKIN_COLOR, static_cast<int>(skin->getImgId())));
        }
        for (const auto& [kind, part] : { std::pair { define.DEF_EQUIPMENT_MOUTH, EquipmentOperation::Mouth },
                 std::pair { define.DEF_EQUIPMENT_EYE, EquipmentOperation::Eye },
                 std::pair { define.DEF_EQUIPMENT_EYEBROW, EquipmentOperation::Eyebrow } }) {
            if (EquipmentBase* record = pick(manager->getDataWithKind(kind))) {
                data[part] = record->getEquipId();
                packs.push_back(ResourceSimple::getAvatarUrlPath(kind, static_cast<int>(record->getImgId())));
            }
        }
        // Weapon and clothes are not drawn here: they were chosen when speciality and sex were
        // set, and only their pictures are still needed.
        if (const EquipmentBase* weapon = m_model->getWeaponEquip())
            packs.push_back(
                ResourceSimple::getAvatarUrlPath(define.DEF_EQUIPMENT_WEAPON, static_cast<int>(weapon->getImgId())));
        if (const EquipmentBase* clothes = manager->getData(data[EquipmentOperation::Clothes]))
            packs.push_back(
                ResourceSimple::getAvatarUrlPath(define.DEF_EQUIPMENT_CLOTHES, static_cast<int>(clothes->getImgId())));
    }
    // Written back before the load is requested, so the model is complete by the time done leads
    // to the maker.
    m_model->setEquipIdData(data);
    ResourceSimple::getInstance()->loadSetAsync(this, packs, [done = std::move(done)] {
        if (done)
            done();
    });
}

void TutorialSelectSpecialityScene::openMaker()
{
    // Until the maker is installed its place is held, visibly, as a step's is.
    const MakerBuilder builder = makerBuilder();
    // The builder gets the same model, now holding the finished appearance, and the scene it
    // returns replaces this one.
    replace(builder ? builder(m_model.get())
                    : TutorialPlaceholderScene::scene(
                          "TutorialMakeAvatarScene", DefineUtil::getDefine().DEF_TUTORIAL_BEGIN_MAKE_AVATAR));
}
