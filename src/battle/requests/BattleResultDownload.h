#pragma once

// The result of a cleared battle ("battle/download_result.php") as a mix-in
// of the result download scenes: the battle's figures go out, the answer's
// result part comes back as a BattleResult and everything else the battle
// changed goes to its owning stores through their answer-field writers
// (core/AnswerFieldRegistry), in the order of fieldsOf, before the owner
// hears of it. A code other than success touches no store.
//
// A section that is missing, or of another type, keeps its store. A hook reaches the battle's point aggregate: its
// totals go out with the figures; without a reader they are all 0.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/Variant.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BattleEvaluation;
class BattleResult;

class BattleResultDownload {
public:
    static constexpr const char* kPath = "battle/download_result.php";

    struct PointTotals {
        std::uint32_t damage = 0;
        std::uint32_t heal = 0;
        std::uint32_t buff = 0;
        std::uint32_t debuff = 0;
        std::uint32_t damage_point = 0;
        std::uint32_t heal_point = 0;
        std::uint32_t buff_point = 0;
        std::uint32_t debuff_point = 0;
    };
    struct PointAggregate {
        PointTotals own;
        std::map<std::uint32_t, PointTotals> others; // by subject id
        std::string roomName;
    };
    using PointReader = std::function<PointAggregate(const BattleEvaluation& evaluation)>;

    static void setPointReader(PointReader reader);
    static PointAggregate readPoints(const BattleEvaluation& evaluation);

    BattleResultDownload() = default;
    BattleResultDownload(const BattleResultDownload&) = delete;
    BattleResultDownload& operator=(const BattleResultDownload&) = delete;
    virtual ~BattleResultDownload();

    void startResultDownload(std::uint8_t questKind, const BattleEvaluation* evaluation);
    static VariantMap makeParams(const BattleEvaluation& evaluation);
    void callbackBattleResultDownload(const VariantMap& answer);

    BattleResult* getBattleResult() const { return m_result.get(); }
    // The stores' fields of the answer, in the order they are written: the
    // quest kind's own come after the owned items.
    static std::vector<AnswerFieldRegistry::Field> fieldsOf(std::uint8_t questKind);

    // -1: refused before sending.
    virtual void onErrorBattleResultDownload(std::int16_t code) = 0;
    virtual void onFinishBattleResultDownload(BattleResult* result) = 0;

private:
    std::uint8_t m_questKind { 0 };
    engine::RefPtr<BattleResult> m_result;
    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };
};
