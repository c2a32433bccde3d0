#pragma once

// The guild log's requests:
// - GuildLogInfoDownloadConnect ("guild/entry/download_info.php") and
//   GuildLogThankDownloadConnect ("guild/entry/download_thank.php"): a page
//   ("now_page" and the page flag "page_flg", DEF_PAGE_START, _END, _NEXT or
//   _PREV, in decimal); the answer's "next_page" (the page it holds),
//   "page_max" and entries ("guild_info", or "guild_thank" with the
//   player's answered letters "user_guild_thank") replace the log's page.
// - GuildLogThankNiceConnect ("guild/entry/thank_nice_conf.php",
//   "thank_id"): a nice for a letter; the answer's "user_guild_thank" and
//   the letter's new count ("nice_data").
// The thanks page closes the letters the player answered or that are full.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "guild/data/GuildAnswerFields.h"

#include <array>
#include <cstdint>

// A request for one page of a log.
class GuildLogPageConnect : public ConnectBase {
public:
    VariantMap makePostData() override;
    std::uint32_t getNowPage() const { return m_nowPage; }
    void setNowPage(std::uint32_t page) { m_nowPage = page; }
    std::uint8_t getPageFlg() const { return m_pageFlg; }
    void setPageFlg(std::uint8_t flag) { m_pageFlg = flag; }

protected:
    GuildLogPageConnect() = default;

private:
    std::uint32_t m_nowPage { 0 };
    std::uint8_t m_pageFlg { 0 };
};

class GuildLogInfoDownloadConnect final : public GuildLogPageConnect {
public:
    static constexpr const char* kPath = "guild/entry/download_info.php";
    static GuildLogInfoDownloadConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kNextPage).by(GuildAnswerFields::kInfoNextPage).orEmpty(),
        AnswerFieldRegistry::Field(GuildAnswerFields::kPageMax).by(GuildAnswerFields::kInfoPageMax).orEmpty(),
        AnswerFieldRegistry::Field(GuildAnswerFields::kLogInfo).orEmpty()
    };

private:
    GuildLogInfoDownloadConnect() = default;
    const char* getDumpKind() const override { return "GuildLogInfoDownloadConnect"; }
};

class GuildLogThankDownloadConnect final : public GuildLogPageConnect {
public:
    static constexpr const char* kPath = "guild/entry/download_thank.php";
    static GuildLogThankDownloadConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 4> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kNextPage).by(GuildAnswerFields::kThanksNextPage).orEmpty(),
        AnswerFieldRegistry::Field(GuildAnswerFields::kPageMax).by(GuildAnswerFields::kThanksPageMax).orEmpty(),
        AnswerFieldRegistry::Field(GuildAnswerFields::kLogThanks).orEmpty(),
        AnswerFieldRegistry::Field(GuildAnswerFields::kThanksAnswered).orEmpty()
    };

private:
    GuildLogThankDownloadConnect() = default;
    const char* getDumpKind() const override { return "GuildLogThankDownloadConnect"; }
};

class GuildLogThankNiceConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/entry/thank_nice_conf.php";
    static GuildLogThankNiceConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kNice).orEmpty(),
        AnswerFieldRegistry::Field(GuildAnswerFields::kThanksAnswered).orEmpty()
    };
    std::uint32_t getThankId() const { return m_thankId; }
    void setThankId(std::uint32_t id) { m_thankId = id; }

private:
    GuildLogThankNiceConnect() = default;
    const char* getDumpKind() const override { return "GuildLogThankNiceConnect"; }
    std::uint32_t m_thankId { 0 };
};
