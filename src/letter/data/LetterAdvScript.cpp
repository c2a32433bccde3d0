#include "letter/data/LetterAdvScript.h"

#include "avatar/data/AvatarAppear.h"

#include <string_view>

namespace {

constexpr std::string_view kYen = "\xC2\xA5";

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

const char* motionOf(std::uint8_t expression)
{
    static constexpr const char* kMotions[] = { "wait", "wait_smile", "wait_cry", "wait_angry", "wait_very_angry",
        "wait_awkward", "wait_excitement", "wait_surprise" };
    return expression < std::size(kMotions) ? kMotions[expression] : "wait";
}

std::string figureOpening(const std::string& tag)
{
    return "<object type=\"presetchara\" tag=\"" + tag + "\" kind=\"avatar\">";
}

// The name goes into an attribute that another player's client parses, so
// it must not be able to end the attribute or open an element.
std::string attributeText(std::string text)
{
    replaceAll(text, "&", "&amp;");
    replaceAll(text, "<", "&lt;");
    replaceAll(text, ">", "&gt;");
    replaceAll(text, "\"", "&quot;");
    replaceAll(text, kYen, "&#165;");
    return text;
}

} // namespace

void LetterAdvScript::escapeSendLetterAdvScrit(SendLetterData& letter)
{
    for (auto& [number, page] : letter.pages) {
        replaceAll(page.text, "&", "&amp;");
        replaceAll(page.text, "<", "&lt;");
        replaceAll(page.text, ">", "&gt;");
    }
}

std::string LetterAdvScript::makeLetterAdvScrit(SendLetterData& letter)
{
    std::string script = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><preset>";
    script += "<sound file=\"" + std::string(kDefaultBGMPath) + "\" kind=\"loop\" type=\"bgm\" />";
    script += figureOpening("ch1") + "{" + AvatarAppear::getAvatarAppearanceScript(letter.sendAppearance) + "}</object>";
    script += figureOpening("ch2") + "{" + AvatarAppear::getAvatarAppearanceScript(letter.recieveAppearance) + "}</object>";
    script += "<control type=\"bg\" id=\"" + std::to_string(letter.bgId) + "\"/></preset><scene>";

    std::uint8_t lastWritten = 0;
    for (const auto& [number, page] : letter.pages) {
        if (!page.text.empty())
            lastWritten = number;
    }
    const std::string name = attributeText(letter.sendName);
    for (const auto& [number, page] : letter.pages) {
        if (page.text.empty())
            continue;
        std::string text = page.text;
        replaceAll(text, "\n", "{br}");
        script += "<shot>";
        script += "<object type=\"chara\" motion=\"" + std::string(motionOf(page.expression))
            + "\" tag=\"ch1\" position=\"233:224\" zorder=\"front\" direction=\"left\" />";
        script += "<object type=\"chara\" motion=\"wait\" tag=\"ch2\" position=\"93:224\" zorder=\"front\" "
                  "direction=\"right\" />";
        script += "<message name=\"" + name + "\" focus=\"ch1,ch2\" >" + text + "</message>";
        if (number == lastWritten)
            script += "<control type=\"end\" />";
        script += "</shot>";
    }
    script += "</scene></root>";
    return script;
}

std::string LetterAdvScript::makeSendLetterAdvScrit(SendLetterData& letter)
{
    escapeSendLetterAdvScrit(letter);
    std::string script = makeLetterAdvScrit(letter);
    replaceAll(script, "\"", kYen);
    return script;
}

std::string LetterAdvScript::restoreStoredForm(std::string content)
{
    replaceAll(content, "\\/", "/");
    replaceAll(content, kYen, "\"");
    return content;
}

AvatarAppearanceData LetterAdvScript::readFigureAppearance(const std::string& script, const std::string& tag)
{
    const std::string opening = figureOpening(tag);
    const std::size_t start = script.find(opening);
    if (start == std::string::npos)
        return AvatarAppearanceData();
    const std::size_t from = start + opening.size();
    const std::size_t end = script.find("</object>", from);
    if (end == std::string::npos)
        return AvatarAppearanceData();
    return AvatarAppear::getAvatarAppearanceDataScript(script.substr(from, end - from));
}
