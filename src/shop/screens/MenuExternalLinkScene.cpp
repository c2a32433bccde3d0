/*
 * Lays out a popup of link buttons and runs the action behind each. init() takes the list from
 * shownKinds(), sizes the frame by its length and places the buttons in pairs, left then right.
 * buttonSetting() labels a button and ties its tap to runKind(), which either opens an address
 * outside the app or pushes another scene. A new kind needs a label in labelOf(), an action in
 * runKind() and a place in shownKinds().
 */
#include "shop/screens/MenuExternalLinkScene.h"

#include "core/ObjCMyStd.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "shop/screens/MenuContractViewScene.h"
#include "shop/screens/MenuWebPageScene.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"
#include "ui/WebViewBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

const char* labelOf(MenuExternalLinkScene::Kind kind)
{
    using Kind = MenuExternalLinkScene::Kind;
    switch (kind) {
    case Kind::OfficialSite:
        return "公式サイト";
    case Kind::Twitter:
        return "Twitter";
    case Kind::RecommendedSites:
        return "おすすめサイト";
    case Kind::Credit:
        return "クレジット";
    case Kind::Contact:
        return "お問い合わせ";
    case Kind::Rule:
        return "利用規約";
    case Kind::PrivacyPolicy:
        return "プライバシー\nポリシー";
    case Kind::Trading:
        return "特定商取引法に\n基づく表示";
    case Kind::FundSettlement:
        return "資金決済法に\n基づく表示";
    }
    return "";
}

// A scene that could not be made is skipped, which leaves this popup on top.
void push(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

} // namespace

MyScene* MenuExternalLinkScene::scene()
{
    auto* layer = new MenuExternalLinkScene();
    return namedSceneOver(layer, layer->init(), "MenuExternalLinkScene");
}

std::vector<MenuExternalLinkScene::Kind> MenuExternalLinkScene::shownKinds()
{
    std::vector<Kind> kinds { OfficialSite, Twitter };
    if (DefineUtil::getDefine().DEF_APPLY_ENV_FLG == 0)
        kinds.push_back(RecommendedSites);
    // Credit and FundSettlement are not added, although labelOf() and runKind() have cases for
    // them.
    kinds.insert(kinds.end(), { Contact, Rule, PrivacyPolicy, Trading });
    return kinds;
}

float MenuExternalLinkScene::frameHeight(std::size_t buttons)
{
    // Adding 1 before the integer division rounds an odd count up to a full row: 7 buttons make 4
    // rows and a height of 380, 6 make 3 rows and 335.
    return 200 + 45 * static_cast<float>((buttons + 1) / 2);
}

bool MenuExternalLinkScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    const std::vector<Kind> kinds = shownKinds();
    m_frame = PopupBase::createPopupSizeSpecification(engine::Size(kFrameWidth, frameHeight(kinds.size())),
        " 外部リンク・その他 ", "閉じる", [](engine::Ref*) { engine::Director::getInstance()->popScene(); }, "",
        nullptr, "", nullptr);
    if (!m_frame)
        return false;
    setFrame(m_frame, visibleCentre());
    engine::Node* base = m_frame->getBase();
    // Without a base there is nothing to hold the buttons, yet init() succeeds and the frame stays
    // with its close button.
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    float y = size.height - 85;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        engine::Scale9Sprite* button = Layout::makeSquareYellowBtn(engine::Size(kButtonWidth, kButtonHeight));
        const bool left = i % 2 == 0;
        button->setPosition(size.width / 2 + (left ? -65.0f : 65.0f), y);
        button->setTag(kinds[i]);
        base->addChild(button);
        buttonSetting(button, kinds[i]);
        // Only the right-hand button ends a row. With 7 kinds and a base 380 high, the rows lie at
        // 295, 235, 175 and 115, and the last holds a single button on the left.
        if (!left)
            y -= 60;
    }
    return true;
}

void MenuExternalLinkScene::buttonSetting(engine::Node* button, Kind kind)
{
    // This relies on the enum's order: the kinds from PrivacyPolicy on are those whose label holds
    // a line break. A one-line kind added at the end would get the smaller two-line style too.
    const bool twoLines = kind >= PrivacyPolicy;
    engine::Label* label = engine::Label::createWithTTF(
        labelOf(kind), kFont, twoLines ? 12.0f : 14.0f, engine::Size::ZERO, engine::TextHAlignment::Center);
    label->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    const engine::Size size = button->getContentSize();
    if (twoLines) {
        label->setLineHeight(label->getLineHeight() * 0.6f);
        label->setPosition(size.width / 2, size.height / 2 + 3);
    } else {
        label->setPosition(size.width / 2, size.height / 2 - 4);
    }
    button->addChild(label);
    // The kind is captured by value, so the tap does not depend on the button's tag.
    TouchNode* touch = TouchNode::addTouchNode(
        button, [this, kind](engine::Ref*) { runKind(kind); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    if (touch)
        touch->setScaleFlg(true, 0, 1.1f);
}

void MenuExternalLinkScene::runKind(Kind kind)
{
    // Read at each tap, so the addresses are those in force at that moment and not when the popup
    // opened.
    const Define define = DefineUtil::getDefine();
    switch (kind) {
    case OfficialSite:
        ObjCMyStd::openURL(WebViewBase::siteUrl("sp/index.php"));
        break;
    case Twitter:
        ObjCMyStd::openURL(define.DEF_URL_OFFICIAL_TWITTER);
        break;
    case RecommendedSites:
        push(ExtLinkListScene::scene());
        break;
    case Credit:
        break;
    case Contact:
        // The inquiry address is built from the player's own id, also read at the tap.
        ObjCMyStd::openURL(WebViewBase::inquiryUrl(UserData::getInstance()->getOwnId()));
        break;
    case Rule:
        push(MenuRuleViewScene::scene());
        break;
    case PrivacyPolicy:
        push(MenuPrivacyPolicyViewScene::scene());
        break;
    case Trading:
        push(MenuTradingViewScene::scene());
        break;
    case FundSettlement:
        ObjCMyStd::openURL(define.DEF_URL_FUND_SETTLEMENT);
        break;
    }
}
