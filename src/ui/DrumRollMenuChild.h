#pragma once

// One scrolling column (drum) of the drum-roll picker: a vertical list of
// keys, 40 points a row, between two spacers so that every key can stand in
// the highlighted band in the middle. When the list comes to rest it snaps
// to the key in the band (shown green, the others white); a tap on the band
// confirms, but only once the list has come to rest on the selected key.
//
// Threads: main thread only.

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/TextLayout.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class MyTableViewLayer;

// One column of the picker.
struct DrumRollData {
    // What the menu's queries take.
    std::int32_t drumId { 0 };
    // The key selected at the start; empty (or a key the column lacks) is
    // the first key.
    std::string nowSelect;
    // Each key's number.
    std::map<std::string, std::int32_t> list;
    engine::Size size;
    // The keys top to bottom; empty is the keys of `list` in ascending
    // string order.
    std::vector<std::string> vecKey;
};

class DrumRollMenuChild final : public engine::Layer {
public:
    static constexpr float kRowHeight = 40;

    using OnFinished = std::function<void(DrumRollMenuChild* column)>;

    // Null for a column without keys, or one whose list (10 points inside
    // its frame on every side) is not even one row high.
    static DrumRollMenuChild* create(const DrumRollData& data, float fontSize);

    // Moves the key into the band (over 0.1 s) and selects it; a key the
    // column lacks changes nothing.
    void setSelect(const std::string& key);
    // The snap: selects the key whose band holds the list's offset now.
    void autoSelect();

    virtual const OnFinished& getOnFinished() const { return m_onFinished; }
    virtual void setOnFinished(const OnFinished& onFinished) { m_onFinished = onFinished; }
    virtual const std::map<std::string, std::int32_t>& getList() const { return m_list; }
    virtual void setList(const std::map<std::string, std::int32_t>& list) { m_list = list; }
    virtual const std::vector<std::string>& get_vecKey() const { return m_vecKey; }
    virtual void set_vecKey(const std::vector<std::string>& keys) { m_vecKey = keys; }
    virtual engine::TextHAlignment getTextHAlignment() const { return m_textHAlignment; }
    virtual void setTextHAlignment(engine::TextHAlignment alignment) { m_textHAlignment = alignment; }
    virtual const std::string& getNowSelect() const { return m_nowSelect; }
    // Stores the key only: neither scrolls nor recolours.
    virtual void setNowSelect(const std::string& key) { m_nowSelect = key; }
    virtual std::int32_t getDrumId() const { return m_drumId; }
    virtual void setDrumId(std::int32_t drumId) { m_drumId = drumId; }
    virtual std::uint16_t getNowIdx() const { return m_nowIdx; }
    virtual void setNowIdx(std::uint16_t index) { m_nowIdx = index; }

    // The key chosen by the last snap; empty before the first one.
    const std::string& getSnappedKey() const { return m_snappedKey; }
    // The content offset that puts the key in the band.
    const std::map<std::string, engine::Vec2>& getOffsets() const { return m_offsets; }
    MyTableViewLayer* getTable() const { return m_table; }
    engine::Node* getBand() const { return m_band; }

private:
    DrumRollMenuChild() = default;
    using Layer::init;
    bool init(const DrumRollData& data, float fontSize);
    const char* getDumpKind() const override { return "DrumRollMenuChild"; }

    engine::Node* cellLayerSetting(const std::string& key) const;
    void confirm();
    std::uint16_t indexOf(const std::string& key, bool last) const;

    std::map<std::string, std::int32_t> m_list;
    std::vector<std::string> m_vecKey;
    std::string m_nowSelect;
    float m_fontSize { 0 };
    engine::TextHAlignment m_textHAlignment { engine::TextHAlignment::Center };
    std::int32_t m_drumId { 0 };
    std::uint16_t m_nowIdx { 0 };
    std::map<std::string, engine::Vec2> m_offsets;
    float m_extent { 0 };
    engine::Size m_spacerSize;
    std::string m_snappedKey;
    MyTableViewLayer* m_table { nullptr };
    engine::Node* m_band { nullptr };
    OnFinished m_onFinished;
};
