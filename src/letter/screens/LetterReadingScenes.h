#pragma once

// The inbox and the sent history as the letter top opens them: each its
// header with the way back to the letter top. Their lists and the reading
// of a letter come with the inbox's requests (issue 108).
//
// Threads: main thread only.

class MyScene;

class LetterInboxConnectScene final {
public:
    static MyScene* scene();

private:
    LetterInboxConnectScene() = delete;
};

class LetterSendHistoryListScene final {
public:
    static MyScene* scene();

private:
    LetterSendHistoryListScene() = delete;
};
