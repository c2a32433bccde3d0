#pragma once

// The request of a story's script ("adv/download_adv.php"), mixed into the
// screens that fetch one: by story kind and id, or by script text and path.
// The answer's "script" becomes the received script; failures reach
// onErrorAdvDownload (-1 when nothing could be sent).
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

class Connect;

class AdvDownload {
public:
    static constexpr const char* kPath = "adv/download_adv.php";

    virtual ~AdvDownload();

    virtual void onErrorAdvDownload(std::int16_t /*code*/) {}
    virtual void onFinishedAdvDownload(const VariantMap& /*answer*/) {}

    void startAdvDownload(std::uint8_t advKind, std::uint32_t advId);
    void startAdvDownload(const std::string& script, const std::string& scriptPath);
    void callbackAdvDownload(Connect* client);

    const std::string& getReceivedScript() const { return m_script; }

private:
    void post(const VariantMap& params);

    std::string m_script;
    // Answers that arrive after the mix-in is gone find it cleared.
    std::shared_ptr<AdvDownload*> m_self { std::make_shared<AdvDownload*>(this) };
};
