#pragma once

// The status comment change ("status/set_comment.php"): the comment as the
// caller wrote it (line breaks as "#n"), JSON-escaped; on success the
// avatar's data.
// Failures reach the error hook: -1 when nothing could be sent, else the
// answer's code; a code the common checks handle reaches neither hook.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>

class Connect;

class MyStatusCommentUpdate {
public:
    static constexpr const char* kPath = "status/set_comment.php";

    MyStatusCommentUpdate() = default;
    MyStatusCommentUpdate(const MyStatusCommentUpdate&) = delete;
    MyStatusCommentUpdate& operator=(const MyStatusCommentUpdate&) = delete;
    virtual ~MyStatusCommentUpdate() { *m_self = nullptr; }

    virtual void onErrorCommentUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedCommentUpdate() = 0;

    void startCommentUpdate(const std::string& comment);
    void callbackCommentUpdate(Connect* client);

private:
    std::shared_ptr<MyStatusCommentUpdate*> m_self { std::make_shared<MyStatusCommentUpdate*>(this) };
};
