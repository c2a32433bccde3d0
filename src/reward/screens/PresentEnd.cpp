/*
 * Turns the stored result of an accept into one of three popups, shown in a scene of its own. The
 * scene call makes the layer, and init reads the result through readResult, then chooses the popup
 * by the accept flag first and by the received count second. The rewards stay in m_rewards, where
 * the list rows made by makeList look them up by index. Closing any of the popups leads to
 * callBackClose, which pops the scene.
 */
#include "reward/screens/PresentEnd.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "reward/data/PresentDataManager.h"
#include "reward/data/RewardOperation.h"
#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/PopupItem.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Scale9Sprite.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

} // namespace

PresentEnd::Result PresentEnd::readResult()
{
    const VariantMap stored = PresentDataManagerBase::readResultPresentData();
    Result result;
    const VariantMap entries = ServerResponse::getMap(stored, "reward_data");
    std::vector<std::pair<std::size_t, RewardModel>> placed;
    for (const auto& [key, value] : entries) {
        std::size_t index = 0;
        // The whole key has to parse: from_chars stops at the first character that is no digit, so
        // "1a" leaves end short of the key's end, and an empty or signed key gives an error. With
        // the keys "0", "2" and "x" the size is 3, so 0 and 2 are kept and x is skipped.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
        const VariantMap* reward = value.getMapIf();
        if (error != std::errc() || end != key.data() + key.size() || index >= entries.size() || !reward)
            continue;
        placed.emplace_back(index, RewardOperation::getRewardModel(*reward));
    }
    // Sorted as numbers, since as text the key "10" would come before "2".
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [index, reward] : placed)
        result.rewards.push_back(std::move(reward));
    // A missing value counts as 0, which init takes as nothing received for get_num and as refused
    // or incomplete for all_get_flg.
    result.getNum = ServerResponse::getIVal(stored, "get_num", 0);
    result.allGetFlg = ServerResponse::getIVal(stored, "all_get_flg", 0);
    return result;
}

MyScene* PresentEnd::scene(const PresentRecord& chosen, std::uint8_t acceptFlg, std::uint8_t /*exceptFlg*/,
    std::uint8_t /*presentKind*/, std::uint8_t /*returnScene*/)
{
    auto* layer = new PresentEnd();
    return namedSceneOver(layer, layer->init(chosen, acceptFlg), "PresentEnd");
}

bool PresentEnd::init(const PresentRecord& chosen, std::uint8_t acceptFlg)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    const Result result = readResult();
    // The row callbacks read the member, as result is gone once init returns.
    m_rewards = result.rewards;
    const auto close = [this](engine::Ref*) { callBackClose(); };
    // A single accept is judged by all_get_flg alone. get_num is not looked at in this branch, so
    // a count of 0 does not change the message.
    if (acceptFlg == DefineUtil::getDefine().DEF_PRESENT_BOX_ACCEPT_ONE_FLG) {
        // A result that says received yet lists nothing shows what was chosen.
        const bool received = result.allGetFlg != 0;
        const RewardModel& reward = received && !m_rewards.empty() ? m_rewards.front() : chosen.reward;
        PopupItem* popup = PopupItem::createPopupItemEnd("確認", reward.reward_name,
            RewardOperation::getRewardThum(reward, true, false),
            received ? "プレゼントを受け取りました" : "所持上限を超えていたため、\n受け取ることができませんでした", "",
            close, false, received ? NamedColor::WHITE_4B : NamedColor::YELLOW_4B);
        if (!popup)
            return false;
        setFrame(popup, visibleCentre());
        return true;
    }
    // Zero and negative counts end here, so the cast to std::size_t further down never gets a
    // negative number, which would turn into a huge count.
    if (result.getNum <= 0) {
        PopupBase* popup = PopupBase::createTitlePopupOpenVeryMini("確認", "閉じる", close);
        if (!popup)
            return false;
        if (engine::Node* base = popup->getBase()) {
            engine::Label* text = makeText("受け取れるプレゼントがありません", 12);
            text->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + 8);
            base->addChild(text);
        }
        setFrame(popup, visibleCentre());
        return true;
    }
    // Rows are capped by the rewards that could be read, while the text keeps the reported number:
    // get_num 5 with 3 rewards gives 3 rows and a text that says 5.
    const std::size_t shown = std::min(static_cast<std::size_t>(result.getNum), m_rewards.size());
    FlexibleLayer* stack = FlexibleLayer::create(FlexibleLayerData {});
    if (!stack)
        return false;
    FlexibleLayerChildData centred;
    stack->nodePush(makeList(shown), centred);
    engine::Label* count = engine::Label::createWithTTF(
        std::to_string(result.getNum) + "件のプレゼントを受け取りました", kFont, 12);
    FlexibleLayerChildData spaced;
    spaced.top = 5;
    stack->nodePush(count, spaced);
    // For an accept of all, 0 means that only a part was received, so the warning is added to the
    // list and not shown in its place.
    if (result.allGetFlg == 0) {
        engine::Label* warning = engine::Label::createWithTTF(
            "所持上限を超えていたため\n一部のプレゼントを\n受け取ることができませんでした", kFont, 13);
        warning->setTextColor(NamedColor::YELLOW_4B);
        warning->setAlignment(engine::TextHAlignment::Center);
        warning->setLineHeight(31);
        stack->nodePush(warning, spaced);
    }
    PopupBase* popup = PopupBase::createWithNode(stack, "確認", "閉じる", close, "", nullptr, "", nullptr);
    if (!popup)
        return false;
    setFrame(popup, visibleCentre());
    return true;
}

engine::Node* PresentEnd::makeList(std::size_t count)
{
    engine::Scale9Sprite* frame = Layout::makeInLineFrame(engine::Size(260, 260));
    std::vector<MyTableViewLayer::MyTableViewCell> rows;
    for (std::size_t i = 0; i < count; ++i) {
        // Every row gets the same callback and finds its reward by the index passed in, so
        // m_rewards has to keep its order while the list is up. An index outside the rewards gives
        // no node.
        rows.push_back({ engine::Size(230, 76), [this](int index) -> engine::Node* {
                            if (index < 0 || static_cast<std::size_t>(index) >= m_rewards.size())
                                return nullptr;
                            const RewardModel& reward = m_rewards[static_cast<std::size_t>(index)];
                            engine::Scale9Sprite* plate = Layout::makeItemFrame(engine::Size(240, 70));
                            engine::Scale9Sprite* base = Layout::makeLightBrownBase(engine::Size(60, 60));
                            base->setPosition(40, 35);
                            plate->addChild(base);
                            if (engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false)) {
                                thumb->setScale(0.9f);
                                thumb->setPosition(30, 30);
                                base->addChild(thumb);
                            }
                            engine::Label* name = engine::Label::createWithTTF(reward.reward_name, kFont, 12);
                            name->enableOutline(engine::Color4B(37, 30, 25, 255), 1);
                            name->setAnchorPoint({ 0, 0.7f });
                            name->setPosition(74, 35);
                            plate->addChild(name);
                            return plate;
                        } });
    }
    if (MyTableViewLayer* list = MyTableViewLayer::create(engine::Size(255, 254), rows)) {
        list->enableScrollBar(true, 250);
        // The list is 255 by 254 in a frame of 260 by 260, which leaves 2.5 at each side and 3
        // above and below.
        list->setPosition(2.5f, 3);
        frame->addChild(list);
    }
    return frame;
}

void PresentEnd::callBackClose()
{
    engine::Director::getInstance()->popScene();
}
