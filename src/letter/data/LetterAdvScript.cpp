/*
 * Turns a letter into the XML script that the story player plays, and reads and checks such
 * scripts. For sending, the page texts are escaped, the script is composed and its quotes are
 * replaced; a stored script must go through restoreStoredForm before its figures can be found or
 * its XML parsed. isLetterScript is an allow list that mirrors what makeLetterAdvScrit writes, so
 * an element, attribute or value added to the writer must be added to the checks as well, or new
 * letters are refused.
 */
#include "letter/data/LetterAdvScript.h"

#include "avatar/AvatarAnim.h"
#include "avatar/data/AvatarAppear.h"

#include <tinyxml2.h>

#include <initializer_list>
#include <string_view>

namespace {

constexpr std::string_view kYen = "\xC2\xA5";

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not matched again. In "a&b" the "&" at 1 becomes the five characters "&amp;" and the
    // search resumes at 6, the "b"; resuming at 1 would never end. The searched text must not be
    // empty, since that would match forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Shared by the writer and readFigureAppearance, which searches for exactly these bytes. Changing
// the attributes or their order here means that the figures in letters already stored are no
// longer found.
std::string figureOpening(const std::string& tag)
{
    return "<object type=\"presetchara\" tag=\"" + tag + "\" kind=\"avatar\">";
}

// The name goes into an attribute that another player's client parses, so
// it must not be able to end the attribute or open an element.
std::string attributeText(std::string text)
{
    // "&" has to come first: done after "<", it would turn the fresh "&lt;" into "&amp;lt;".
    replaceAll(text, "&", "&amp;");
    replaceAll(text, "<", "&lt;");
    replaceAll(text, ">", "&gt;");
    replaceAll(text, "\"", "&quot;");
    // restoreStoredForm turns each "¥" into a double quote, which would end the attribute. The
    // numeric entity passes through that step untouched, and the XML parser makes it a "¥" again.
    replaceAll(text, kYen, "&#165;");
    return text;
}

} // namespace

void LetterAdvScript::escapeSendLetterAdvScrit(SendLetterData& letter)
{
    // Escaping is not repeatable: a second run turns "&lt;" into "&amp;lt;". A letter whose pages
    // are still to be edited or sent again should be passed as a copy.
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

    // The map runs in page order, so this ends as the highest page with text. With pages "a", "",
    // "b", "" it is 3: shots are written for pages 1 and 3, and the end control goes into the shot
    // of page 3. With no text at all it stays 0 and the scene has no shots.
    std::uint8_t lastWritten = 0;
    for (const auto& [number, page] : letter.pages) {
        if (!page.text.empty())
            lastWritten = number;
    }
    const std::string name = attributeText(letter.sendName);
    for (const auto& [number, page] : letter.pages) {
        if (page.text.empty())
            continue;
        // The breaks are replaced in a copy, so the letter's page keeps its newlines.
        std::string text = page.text;
        replaceAll(text, "\n", "{br}");
        script += "<shot>";
        // The label must be one of the motions that shotElement lists, otherwise the letter fails
        // isLetterScript.
        script += "<object type=\"chara\" motion=\"" + AvatarAnim::getExpressionBranchLabel(page.expression)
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
    // Escaping must come before composing, or the script's own tags would be escaped too. The
    // quotes are replaced last because composing adds them: type="bgm" becomes type=¥bgm¥.
    escapeSendLetterAdvScrit(letter);
    std::string script = makeLetterAdvScrit(letter);
    replaceAll(script, "\"", kYen);
    return script;
}

std::string LetterAdvScript::restoreStoredForm(std::string content)
{
    // Slashes may come back escaped, as JSON allows: "<\/root>" becomes "</root>". Without this
    // the closing tags would neither parse nor be found by readFigureAppearance.
    replaceAll(content, "\\/", "/");
    replaceAll(content, kYen, "\"");
    return content;
}

AvatarAppearanceData LetterAdvScript::readFigureAppearance(const std::string& script, const std::string& tag)
{
    // Works on the restored form only, because the opening contains double quotes. What lies
    // between it and the next "</object>", braces included, goes to the appearance parser.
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

namespace {

using Element = tinyxml2::XMLElement;

bool oneOf(const char* value, std::initializer_list<std::string_view> allowed)
{
    // Attribute() gives null for a missing attribute, so an absent value fails like a wrong one.
    if (value == nullptr)
        return false;
    for (std::string_view candidate : allowed)
        if (candidate == value)
            return true;
    return false;
}

bool decimal(const char* value, std::size_t maxDigits)
{
    if (value == nullptr || *value == '\0')
        return false;
    std::size_t digits = 0;
    // digits counts the characters already accepted. With a limit of 4, "1234" passes, while the
    // fifth character of "12345" meets digits == 4 and fails. Signs and spaces fail as non-digits.
    for (const char* c = value; *c != '\0'; ++c, ++digits)
        if (*c < '0' || *c > '9' || digits >= maxDigits)
            return false;
    return true;
}

bool position(const char* value)
{
    if (value == nullptr)
        return false;
    // "233:224" splits into "233" and "224". "1:2:3" fails because its second part, "2:3", is not
    // all digits.
    const std::string text(value);
    const std::size_t colon = text.find(':');
    return colon != std::string::npos && decimal(text.substr(0, colon).c_str(), 4)
        && decimal(text.substr(colon + 1).c_str(), 4);
}

// Only the named attributes, each present.
bool attributesExactly(const Element* element, std::initializer_list<std::string_view> names)
{
    // tinyxml2 refuses an element that repeats an attribute, so when every name is allowed and the
    // count matches, each expected attribute is there exactly once.
    std::size_t count = 0;
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next(), ++count)
        if (!oneOf(a->Name(), names))
            return false;
    return count == names.size();
}

bool textOnly(const Element* element) { return element->FirstChildElement() == nullptr; }

bool figureTag(const Element* element) { return oneOf(element->Attribute("tag"), { "ch1", "ch2" }); }

bool presetElement(const Element* e)
{
    const std::string_view name = e->Name();
    if (name == "sound")
        return attributesExactly(e, { "file", "kind", "type" })
            && oneOf(e->Attribute("file"), { LetterAdvScript::kDefaultBGMPath }) && oneOf(e->Attribute("kind"), { "loop" })
            && oneOf(e->Attribute("type"), { "bgm" }) && textOnly(e) && e->GetText() == nullptr;
    // No check for empty text here, unlike the sound and the control: the avatar's appearance is
    // the object's text.
    if (name == "object")
        return attributesExactly(e, { "type", "tag", "kind" }) && oneOf(e->Attribute("type"), { "presetchara" })
            && figureTag(e) && oneOf(e->Attribute("kind"), { "avatar" }) && textOnly(e);
    // Ten digits are what the largest 32-bit id, 4294967295, needs.
    if (name == "control")
        return attributesExactly(e, { "type", "id" }) && oneOf(e->Attribute("type"), { "bg" })
            && decimal(e->Attribute("id"), 10) && textOnly(e) && e->GetText() == nullptr;
    return false;
}

bool shotElement(const Element* e)
{
    const std::string_view name = e->Name();
    if (name == "object")
        return attributesExactly(e, { "type", "motion", "tag", "position", "zorder", "direction" })
            && oneOf(e->Attribute("type"), { "chara" }) && figureTag(e)
            && oneOf(e->Attribute("motion"),
                { "wait", "wait_smile", "wait_cry", "wait_angry", "wait_very_angry", "wait_awkward", "wait_excitement",
                    "wait_surprise" })
            && position(e->Attribute("position")) && oneOf(e->Attribute("zorder"), { "front" })
            && oneOf(e->Attribute("direction"), { "left", "right" }) && textOnly(e) && e->GetText() == nullptr;
    // The name is left free, as it is the sender's own, and so is the text; child elements are not
    // allowed in it.
    if (name == "message")
        return attributesExactly(e, { "name", "focus" }) && oneOf(e->Attribute("focus"), { "ch1,ch2" }) && textOnly(e);
    if (name == "control")
        return attributesExactly(e, { "type" }) && oneOf(e->Attribute("type"), { "end" }) && textOnly(e)
            && e->GetText() == nullptr;
    return false;
}

bool childrenAll(const Element* parent, bool (*allowed)(const Element*))
{
    // A parent without child elements passes. That admits the empty scene makeLetterAdvScrit
    // writes when no page holds text.
    for (const Element* e = parent->FirstChildElement(); e != nullptr; e = e->NextSiblingElement())
        if (!allowed(e))
            return false;
    return true;
}

bool shotsOnly(const Element* scene)
{
    for (const Element* shot = scene->FirstChildElement(); shot != nullptr; shot = shot->NextSiblingElement())
        if (std::string_view(shot->Name()) != "shot" || shot->FirstAttribute() != nullptr
            || !childrenAll(shot, shotElement))
            return false;
    return true;
}

} // namespace

bool LetterAdvScript::isLetterScript(const std::string& script)
{
    // Entities are decoded while parsing, so the checks compare the attribute values as they read
    // after decoding.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(script.data(), script.size()) != tinyxml2::XML_SUCCESS)
        return false;
    const Element* root = document.RootElement();
    if (root == nullptr || std::string_view(root->Name()) != "root" || root->FirstAttribute() != nullptr
        || root->NextSiblingElement() != nullptr)
        return false;
    // The root must hold exactly two elements, preset and then scene; a third one or the reverse
    // order is refused.
    const Element* preset = root->FirstChildElement();
    const Element* scene = preset ? preset->NextSiblingElement() : nullptr;
    if (preset == nullptr || scene == nullptr || scene->NextSiblingElement() != nullptr)
        return false;
    if (std::string_view(preset->Name()) != "preset" || std::string_view(scene->Name()) != "scene"
        || preset->FirstAttribute() != nullptr || scene->FirstAttribute() != nullptr)
        return false;
    return childrenAll(preset, presetElement) && shotsOnly(scene);
}
