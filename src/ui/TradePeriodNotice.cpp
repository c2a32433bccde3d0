/*
 * Opens a popup with an empty body and lays a two-line label of its own over it; the result is
 * null when the popup cannot be created.
 */
#include "ui/TradePeriodNotice.h"

#include "engine/Label.h"

PopupBase* createTradePeriodNotice(const PopupBase::Callback& close)
{
    PopupBase* popup
        = PopupBase::createPopupSizeSpecification(engine::Size(300, 180), "確認", "", nullptr, "", nullptr, "閉じる", close);
    if (!popup)
        return nullptr;
    engine::Label* text = engine::Label::createWithTTF("交換期間を過ぎているため\n交換できません", "FOT-RodinPro-B.otf", 12);
    text->setAlignment(engine::TextHAlignment::Center);
    // At 0.6 of the default line height the two lines stand closer together.
    text->setLineHeight(text->getDefaultLineHeight() * 0.6f);
    text->setPosition(popup->getContentSize().width / 2, popup->getContentSize().height / 2 + 12);
    popup->addChild(text);
    return popup;
}
