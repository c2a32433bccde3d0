#pragma once

// "chat/get_img_scale_data.php": the equipment worn in a posted avatar
// picture. Sends the post's "img_post_data" beside the common fields and
// keeps the whole answer for ChatImgScaleData.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

class ChatImgScaleConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "chat/get_img_scale_data.php";

    ENGINE_CREATE_FUNC(ChatImgScaleConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    const VariantMap& getImgPostData() const { return m_imgPostData; }
    void setImgPostData(const VariantMap& data) { m_imgPostData = data; }

private:
    ChatImgScaleConnect() = default;
    const char* getDumpKind() const override { return "ChatImgScaleConnect"; }

    VariantMap m_imgPostData;
};
