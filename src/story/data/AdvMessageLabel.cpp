/*
 * Turns a tagged message into styled text labels and types it out letter by letter. The text is
 * cut at its tags; a tag ends the line or changes the stack of open style spans, and the piece
 * after it becomes a label styled by the spans open at that point. The labels are kept in reading
 * order, and the typing walks them in that order. The typing has to be started with a callback
 * before its end can be reported, by a timed action or at once on request.
 */
#include "story/data/AdvMessageLabel.h"

#include "story/data/AdvScriptValue.h"

#include "core/Str.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <regex>

std::vector<std::string> AdvMessageSpecialTag::getSpTag(const std::string& text)
{
    return AdvScriptValue::findSpecialTags(text);
}

AdvMessageSpecialTag::Kind AdvMessageSpecialTag::checkValid(const std::string& name)
{
    if (name == "style") {
        return Style;
    }
    if (name == "br") {
        return LineBreak;
    }
    return None;
}

bool AdvMessageSpecialTag::checkLineBreak(const std::string& tag) { return AdvScriptValue::isLineBreak(tag); }

// Cuts at runs of commas, bars and spaces and keeps pieces with a quoted value of at least one
// character. color="#ff0000" size="14" gives two entries; size="" is dropped, and a repeated name
// keeps its last value.
AdvMessageSpecialTag::Attributes AdvMessageSpecialTag::getInfo(const std::string& attributes)
{
    static const std::regex kSeparators("[,| ]+");
    static const std::regex kValue("=\"[a-zA-Z0-9#|]+\"");
    Attributes info;
    for (std::sregex_token_iterator piece(attributes.begin(), attributes.end(), kSeparators, -1), end; piece != end;
         ++piece) {
        const std::string text = *piece;
        std::smatch match;
        if (!std::regex_search(text, match, kValue)) {
            continue;
        }
        const std::string name = Str::strErase(text, match.str());
        const std::string value = Str::strErase(Str::strErase(match.str(), "="), "\"");
        info[name] = value;
    }
    return info;
}

void AdvMessageSpecialTag::addEffect(const std::string& tag)
{
    static const std::regex kOpening("\\{[a-z|A-Z|_]+ ");
    static const std::regex kClosing("\\{\\/[a-z|A-Z]+");
    std::smatch match;
    bool opening = false;
    if (std::regex_search(tag, match, kOpening)) {
        opening = true;
    } else if (!std::regex_search(tag, match, kClosing)) {
        return;
    }
    // For {style size="14"} the match is "{style ", which leaves "style" as the name and size="14"
    // as the attributes. A closing {/style} matches "{/style".
    const std::string first = match.str();
    const std::string name = Str::strErase(Str::strErase(Str::strErase(first, "{"), "/"), " ");
    if (checkValid(name) != Style) {
        return;
    }
    if (!opening) {
        removeStyle();
        return;
    }
    const std::string attributes = Str::strErase(Str::strErase(tag, first), "}");
    if (!attributes.empty()) {
        addStyle(attributes);
    }
}

// Attributes that yield no pair still push an empty set, so the closing tag removes that one and
// not the span around it.
void AdvMessageSpecialTag::addStyle(const std::string& attributes) { m_stacks[Style].push_back(getInfo(attributes)); }

void AdvMessageSpecialTag::removeStyle()
{
    const auto found = m_stacks.find(Style);
    if (found != m_stacks.end() && !found->second.empty()) {
        found->second.pop_back();
    }
}

std::size_t AdvMessageSpecialTag::getStyleDepth() const
{
    const auto found = m_stacks.find(Style);
    return found == m_stacks.end() ? 0 : found->second.size();
}

void AdvMessageSpecialTag::grantStyleLabel(engine::Label* label) const
{
    const auto found = m_stacks.find(Style);
    if (found == m_stacks.end()) {
        return;
    }
    // Merged from the outermost span inwards: size 14 and one colour outside, another colour
    // inside, give size 14 and the inner colour.
    Attributes merged;
    for (const Attributes& span : found->second) {
        for (const auto& [name, value] : span) {
            merged[name] = value;
        }
    }
    for (const auto& [name, value] : merged) {
        if (name == "color") {
            engine::Color4B colour = Str::parseColor4B(value);
            colour.a = 255;
            label->setTextColor(colour);
        } else if (name == "outline_color") {
            label->enableOutline(Str::parseColor4B(value), 1);
        } else if (name == "size") {
            engine::TTFConfig config = label->getTTFConfig();
            config.fontSize = static_cast<float>(AdvScriptValue::readInt(value.c_str()));
            label->setTTFConfig(config);
            label->setLineHeight(label->getLineHeight() * 0.6f);
        }
    }
}

AdvMessageLabel* AdvMessageLabel::create(const std::string& messageBase, const std::vector<std::string>& spTags)
{
    auto* object = new AdvMessageLabel();
    return engine::autoreleaseIfInitialised(object, object->init(messageBase, spTags));
}

bool AdvMessageLabel::init(const std::string& messageBase, const std::vector<std::string>& spTags)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_styles = AdvMessageSpecialTag::create();
    addChild(m_styles);

    // Piece 0 stands before the first tag, piece k after tag k - 1.
    std::vector<std::string> pieces;
    std::size_t from = 0;
    // Each search starts after the previous tag, so equal tags match successive places:
    // "Hi{br}you" gives "Hi" and "you". A tag that is not found ends the cutting, and the rest
    // becomes one last piece.
    for (const std::string& tag : spTags) {
        const std::size_t at = messageBase.find(tag, from);
        if (at == std::string::npos) {
            break;
        }
        pieces.push_back(messageBase.substr(from, at - from));
        from = at + tag.size();
    }
    pieces.push_back(messageBase.substr(from));
    engine::Vec2 cursor;
    float widest = 0;
    std::vector<engine::Label*> line;
    // Labels wait with their bottoms at the top of the line until its height is known, then all
    // drop by the tallest: with heights 12 and 16, both bottoms end 16 lower. An empty line takes
    // 10, but an empty last line takes nothing.
    const auto finishLine = [&](bool last) {
        float height = 0;
        for (engine::Label* label : line) {
            height = std::max(height, label->getContentSize().height);
        }
        for (engine::Label* label : line) {
            label->setPosition(label->getPosition() - engine::Vec2(0, height));
        }
        cursor.x = 0;
        cursor.y -= height == 0 && !last ? kEmptyLineHeight : height;
        line.clear();
    };
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k >= 1 && k - 1 < spTags.size()) {
            if (AdvMessageSpecialTag::checkLineBreak(spTags[k - 1])) {
                finishLine(false);
            } else {
                m_styles->addEffect(spTags[k - 1]);
            }
        }
        if (pieces[k].empty()) {
            continue;
        }
        engine::Label* label = engine::Label::createWithTTF(pieces[k], kFont, kFontSize, engine::Size::ZERO,
            engine::TextHAlignment::Left, engine::TextVAlignment::Top);
        if (label == nullptr) {
            continue;
        }
        label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
        label->setLineHeight(label->getLineHeight() * 0.75f);
        label->setAnchorPoint(engine::Vec2(0, 0));
        label->setPosition(cursor);
        addChild(label);
        m_segments.push_back(label);
        // Must come before the width is read, because a size style changes how far the cursor
        // moves.
        m_styles->grantStyleLabel(label);
        cursor.x += label->getContentSize().width;
        widest = std::max(widest, cursor.x);
        line.push_back(label);
    }
    finishLine(true);

    // Lines were laid downwards from 0. Heights 16, 10 and 12 leave the cursor at -38, so every
    // label rises by 38 and the text fills 0 to 38.
    const float height = -cursor.y;
    for (engine::Label* label : m_segments) {
        label->setPosition(label->getPosition() + engine::Vec2(0, height));
    }
    setContentSize(engine::Size(widest, height));
    setAnchorPoint(engine::Vec2(0, 1));
    setIgnoreAnchorPointForPosition(false);
    return true;
}

void AdvMessageLabel::forEachLetter(const std::function<void(engine::LabelLetter*, std::size_t)>& apply)
{
    // Offsets are full-width: a long message types through to its last
    // letter, and the finish callback waits for it.
    std::size_t offset = 0;
    for (engine::Label* label : m_segments) {
        // A segment takes its length plus its line count: after a one-line "Hi" the next one
        // starts at position 3, so its first letter shows at 0.15 s. A position without a letter
        // sprite still uses up its time.
        const std::size_t positions = std::size_t(label->getStringLength()) + std::size_t(label->getStringNumLines());
        for (std::size_t i = 0; i < positions; ++i) {
            if (engine::LabelLetter* letter = label->getLetter(int(i))) {
                apply(letter, offset + i);
            }
        }
        offset += positions;
    }
}

void AdvMessageLabel::playStart(const std::function<void()>& finished)
{
    if (!finished) {
        return;
    }
    m_started = true;
    m_finished = finished;
    stopActionByTag(kFinishActionTag);
    float last = 0;
    forEachLetter([&last](engine::LabelLetter* letter, std::size_t position) {
        const float delay = float(position) * kLetterDelay;
        letter->stopAllActions();
        letter->setVisible(false);
        letter->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create()));
        last = delay;
    });
    m_typingTime = last;
    // Also runs when there are no letters, then with delay 0, so an empty message reports its end
    // too.
    engine::Action* finish = engine::Sequence::create(
        engine::DelayTime::create(last), engine::CallFunc::create([this]() { finishedMessage(); }));
    finish->setTag(kFinishActionTag);
    runAction(finish);
}

void AdvMessageLabel::playEnd()
{
    // Without this the callback would be called below and again when the delay runs out.
    stopActionByTag(kFinishActionTag);
    forEachLetter([](engine::LabelLetter* letter, std::size_t) {
        letter->stopAllActions();
        letter->setVisible(true);
    });
    finishedMessage();
}

void AdvMessageLabel::finishedMessage()
{
    if (m_finished) {
        m_finished();
    }
}
