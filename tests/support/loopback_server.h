#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: canned answers by path, one thread per
// connection, every request remembered. Only what the tests need: GET, close after each
// answer, optional delay before answering, with or without a Content-Length.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sb::test {

struct Answer {
    Answer(int code = 200, std::string text = {}, std::vector<std::string> headerLines = {})
        : status(code), body(std::move(text)), headers(std::move(headerLines)) {}
    int status = 200;
    std::string body;
    std::vector<std::string> headers;  // "Name: value"
    std::chrono::milliseconds delay{0};
    bool contentLength = true;  // false: the body runs until the connection closes
};

struct SeenRequest {
    std::string path;
    std::string rawHeaders;  // everything after the request line
};

class LoopbackServer {
public:
    LoopbackServer();  // listens on an ephemeral port of 127.0.0.1
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void answer(const std::string& path, Answer a);
    std::string url(const std::string& path) const;  // http://127.0.0.1:<port><path>
    int port() const { return port_; }
    std::vector<SeenRequest> requests() const;
    std::vector<std::string> paths() const;

private:
    void acceptLoop();
    void serve(int fd);

    int listenFd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::map<std::string, Answer> answers_;
    std::vector<SeenRequest> seen_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

}  // namespace sb::test
