#pragma once

// One gacha as the start request sent it and the list cache keeps it in its
// own directory ("sysFiles/Ahcag<id>/": the gacha file, its pick-up file and
// its contents file); screens rebuild it from there with createWithFile and
// keep it alive as a child. EventGachaData is the record of an event box
// gacha (kind 4), whose items run out.
//
// The contents list and the pick-up manager are read on first use and never
// refreshed within the record's life: a screen that needs fresh files makes
// a new record.
//
// Threads: main thread only.

#include "gacha/data/GachaDataEach.h"
#include "gacha/data/GachaRewardModel.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class PickupManager;

// The kinds of the gacha top's tabs; the values are the server's.
enum class GachaKind : std::uint8_t {
    Standard = 1,
    PickUp = 2,
    Foppery = 3,
    EventBox = 4,
    RecycleTrade = 5,
};

class GachaData : public engine::Node {
public:
    static constexpr const char* kDirPrefix = "Ahcag";

    using GachaList = std::map<std::int8_t, std::vector<GachaRewardModel>>;

    // The record of the stored gacha file: an EventGachaData when its kind is
    // 4. A missing file gives an empty record (id 0).
    static GachaData* createWithFile(std::uint32_t gachaId);
    static GachaData* create(const VariantMap& map);

    // Nothing happens for a map holding "chk_ok" (the stored copy is current).
    // Otherwise the gacha's directory is made anew: its "pickup" entry (an
    // empty map when absent) as the pick-up file, the rest as the gacha file.
    static void writeFile(std::uint32_t gachaId, VariantMap map);
    // Drops the gacha's directory with everything in it.
    static void deleteFile(std::uint32_t gachaId);
    // "sysFiles/Ahcag<id>", relative to the writable directory.
    static std::string getDirPath(std::uint32_t gachaId);
    // Names for the value-map store (inside "sysFiles/").
    static std::string getFilePath(std::uint32_t gachaId);
    static std::string getFilePathPickup(std::uint32_t gachaId);
    static std::string getFilePathGachaList(std::uint32_t gachaId);

    // The contents by ascending rarity id; read from the contents file while
    // the cache is empty.
    GachaList getGachaList();
    // Built from the pick-up file on first use; none when it features nothing.
    PickupManager* getPickupManager();

    std::uint32_t getGachaId() const { return m_gachaId; }
    void setGachaId(std::uint32_t id) { m_gachaId = id; }
    const std::string& getGachaName() const { return m_name; }
    void setGachaName(const std::string& name) { m_name = name; }
    std::uint8_t getKind() const { return m_kind; }
    void setKind(std::uint8_t kind) { m_kind = kind; }
    const std::string& getStart() const { return m_start; }
    void setStart(const std::string& start) { m_start = start; }
    const std::string& getEnd() const { return m_end; }
    void setEnd(const std::string& end) { m_end = end; }
    const std::string& getSample() const { return m_sample; }
    void setSample(const std::string& sample) { m_sample = sample; }
    const std::string& getSampleBgImg() const { return m_sampleBgImg; }
    void setSampleBgImg(const std::string& image) { m_sampleBgImg = image; }
    const std::string& getBannerImg() const { return m_bannerImg; }
    void setBannerImg(const std::string& image) { m_bannerImg = image; }
    const std::string& getRareRate() const { return m_rareRate; }
    void setRareRate(const std::string& rate) { m_rareRate = rate; }
    std::int32_t getGachaListSize() const { return m_gachaListSize; }
    void setGachaListSize(std::int32_t size) { m_gachaListSize = size; }
    std::int16_t getViewPriority() const { return m_viewPriority; }
    void setViewPriority(std::int16_t priority) { m_viewPriority = priority; }
    std::int8_t getOnceFlg() const { return m_onceFlg; }
    void setOnceFlg(std::int8_t flag) { m_onceFlg = flag; }
    GachaDataEach getOnce() const { return m_once; }
    void setOnce(const GachaDataEach& once) { m_once = once; }
    std::int8_t getMultiFlg() const { return m_multiFlg; }
    void setMultiFlg(std::int8_t flag) { m_multiFlg = flag; }
    GachaDataEach getMulti() const { return m_multi; }
    void setMulti(const GachaDataEach& multi) { m_multi = multi; }
    std::int8_t getOptionFlg() const { return m_optionFlg; }
    void setOptionFlg(std::int8_t flag) { m_optionFlg = flag; }

    ~GachaData() override;

protected:
    GachaData() = default;
    const char* getDumpKind() const override { return "GachaData"; }
    using engine::Node::init;
    virtual bool init(const VariantMap& map);

private:
    std::uint32_t m_gachaId { 0 };
    std::string m_name;
    std::uint8_t m_kind { 0 };
    std::string m_start;
    std::string m_end;
    std::string m_sample;
    std::string m_sampleBgImg;
    std::string m_bannerImg;
    std::string m_rareRate;
    std::int32_t m_gachaListSize { 0 };
    std::int16_t m_viewPriority { 0 };
    std::int8_t m_onceFlg { 0 };
    GachaDataEach m_once;
    std::int8_t m_multiFlg { 0 };
    GachaDataEach m_multi;
    std::int8_t m_optionFlg { 0 };
    GachaList m_gachaList;
    engine::RefPtr<PickupManager> m_pickup;
};

class EventGachaData final : public GachaData {
public:
    static EventGachaData* create(const VariantMap& map);

    std::int32_t getSpecialEventId() const { return m_specialEventId; }
    void setSpecialEventId(std::int32_t id) { m_specialEventId = id; }
    const std::string& getRelationBannerImg() const { return m_relationBannerImg; }
    void setRelationBannerImg(const std::string& image) { m_relationBannerImg = image; }
    std::int16_t getBoxNum() const { return m_boxNum; }
    void setBoxNum(std::int16_t number) { m_boxNum = number; }
    std::int16_t getInitSum() const { return m_initSum; }
    void setInitSum(std::int16_t sum) { m_initSum = sum; }
    std::int16_t getRestSum() const { return m_restSum; }
    void setRestSum(std::int16_t sum) { m_restSum = sum; }
    const VariantMap& getResetUkey() const { return m_resetUkey; }
    void setResetUkey(const VariantMap& map) { m_resetUkey = map; }
    const VariantMap& getUserGachaList() const { return m_userGachaList; }
    void setUserGachaList(const VariantMap& map) { m_userGachaList = map; }
    const std::string& getBoxMessage() const { return m_boxMessage; }
    void setBoxMessage(const std::string& message) { m_boxMessage = message; }
    bool getResetFlg() const { return m_resetFlg; }
    void setResetFlg(bool flag) { m_resetFlg = flag; }

private:
    EventGachaData() = default;
    const char* getDumpKind() const override { return "EventGachaData"; }
    using engine::Node::init;
    bool init(const VariantMap& map) override;

    std::int32_t m_specialEventId { 0 };
    std::string m_relationBannerImg;
    std::int16_t m_boxNum { 0 };
    std::int16_t m_initSum { 0 };
    std::int16_t m_restSum { 0 };
    VariantMap m_resetUkey;
    VariantMap m_userGachaList;
    std::string m_boxMessage;
    bool m_resetFlg { false };
};
