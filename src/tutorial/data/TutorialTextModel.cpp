#include "tutorial/data/TutorialTextModel.h"

#include "core/ServerResponse.h"
#include "core/Str.h"

#include <cstdlib>
#include <memory>

namespace {

// A key as the server's decimal number (atoi's rules, as the answer readers).
std::int64_t keyNumber(const std::string& key)
{
    // A key without leading digits gives 0, and "12a" gives 12.
    return std::strtoll(key.c_str(), nullptr, 10);
}

} // namespace

TutorialTextModel* TutorialTextModel::create()
{
    return create(VariantMap {});
}

TutorialTextModel* TutorialTextModel::create(const VariantMap& map)
{
    auto* model = new TutorialTextModel();
    return engine::autoreleaseIfInitialised(model, model->init(map));
}

bool TutorialTextModel::init(const VariantMap& map)
{
    if (!Node::init())
        return false;
    // Leaving here keeps npc 1 from the member's initialiser. A map that has entries but no "npc"
    // goes on and gets npc 0 instead.
    if (map.empty())
        return true; // the default model
    m_windowPos = ServerResponse::getIVal(map, "pos", 0) > 0;
    m_npc = static_cast<std::uint8_t>(ServerResponse::getIVal(map, "npc", 0));
    for (const auto& [key, value] : map) {
        if (key == "pos" || key == "npc")
            continue;
        // Line numbers are 8-bit: 256 is line 0, which is never shown.
        const auto line = static_cast<std::uint8_t>(keyNumber(key));
        m_lines[line] = Str::withLineBreaks(ServerResponse::getString(value, ""));
    }
    return true;
}

std::string TutorialTextModel::getText(std::uint8_t line) const
{
    // Looked up with find, since operator[] would need a non-const map and would add an empty line
    // for each number asked.
    const auto found = m_lines.find(line);
    return found != m_lines.end() ? found->second : std::string();
}

TutorialText* TutorialText::create(const VariantMap& map)
{
    auto* text = new TutorialText();
    return engine::autoreleaseIfInitialised(text, text->init(map));
}

bool TutorialText::init(const VariantMap& map)
{
    if (!Node::init())
        return false;
    for (const auto& [key, value] : map) {
        const VariantMap* message = value.getMapIf();
        if (message == nullptr)
            continue; // a broken entry is no message
        if (TutorialTextModel* model = TutorialTextModel::create(*message))
            m_models[static_cast<std::uint32_t>(keyNumber(key))] = model;
    }
    return true;
}

TutorialTextModel* TutorialText::getTextData(std::uint32_t id)
{
    const auto found = m_models.find(id);
    if (found != m_models.end())
        return found->second.get();
    // Built once and held by m_default, so every unknown id of this text gets the same model.
    if (!m_default)
        m_default = TutorialTextModel::create();
    return m_default.get();
}

namespace {
std::unique_ptr<TutorialTextManager>& manager()
{
    // Held inside a function, so it is constructed on first use. The reference lets getInstance
    // fill the pointer and delInstance empty it.
    static std::unique_ptr<TutorialTextManager> instance;
    return instance;
}
} // namespace

TutorialTextManager* TutorialTextManager::getInstance()
{
    if (!manager())
        manager().reset(new TutorialTextManager());
    return manager().get();
}

void TutorialTextManager::delInstance()
{
    // Frees the manager with its texts; the next getInstance starts with empty maps. Pointers to
    // the old manager must not be used afterwards.
    manager().reset();
}

namespace {

void store(std::map<std::uint64_t, engine::RefPtr<TutorialText>>& texts, std::uint64_t flag, const VariantMap& map)
{
    // A second map for the same flag replaces the first text whole, messages are not merged. If
    // creation fails, the text stored before stays.
    if (TutorialText* text = TutorialText::create(map))
        texts[flag] = text;
}

} // namespace

void TutorialTextManager::setBeginText(std::uint64_t flag, const VariantMap& map)
{
    store(m_beginTexts, flag, map);
}

bool TutorialTextManager::isExistsBeginText(std::uint64_t flag) const
{
    return m_beginTexts.count(flag) != 0;
}

TutorialText* TutorialTextManager::getBeginText(std::uint64_t flag)
{
    return textOf(m_beginTexts, flag);
}

void TutorialTextManager::setEachText(std::uint64_t flag, const VariantMap& map)
{
    store(m_eachTexts, flag, map);
}

bool TutorialTextManager::isExistsEachText(std::uint64_t flag) const
{
    return m_eachTexts.count(flag) != 0;
}

TutorialText* TutorialTextManager::getEachText(std::uint64_t flag)
{
    return textOf(m_eachTexts, flag);
}

// Serves both maps, so begin and each flags without texts share one empty text. The flag itself is
// not stored, and the isExists checks keep answering false for it.
TutorialText* TutorialTextManager::textOf(const Texts& texts, std::uint64_t flag)
{
    const auto found = texts.find(flag);
    if (found != texts.end())
        return found->second.get();
    if (!m_dummy)
        m_dummy = TutorialText::create(VariantMap {});
    return m_dummy.get();
}
