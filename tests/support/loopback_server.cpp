/*
 * Answers HTTP requests on the loopback interface from a table of canned answers. One thread polls
 * the listening socket and hands each connection to a worker thread, which reads the request head,
 * records it, looks up the answer by path, waits out its delay and sends it. A single mutex guards
 * the answers, the request log and the worker list, so a test may add answers or read requests
 * while the server runs. A path must be registered before the client asks for it, or the client
 * gets a 404.
 */
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace sb::test {

LoopbackServer::LoopbackServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket failed");
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("bind/listen on 127.0.0.1 failed");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    {
        // Without the lock, the notify could fall between a worker's test of stop_ and its going
        // to sleep, and the worker would then sleep out its whole delay.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopped_.notify_all();
    // Joined first because only the acceptor adds to workers_. The mutex must be free by now,
    // since workers take it before they can finish.
    acceptor_.join();
    for (auto& w : workers_) w.join();
    ::close(listenFd_);
}

void LoopbackServer::answer(const std::string& path, Answer a) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(a);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<SeenRequest> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

std::vector<std::string> LoopbackServer::paths() const {
    std::vector<std::string> out;
    for (const SeenRequest& r : requests()) out.push_back(r.path);
    return out;
}

void LoopbackServer::acceptLoop() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // Nothing wakes this poll on shutdown, so the 20 ms time-out bounds how long stop_ goes
        // unnoticed.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackServer::serve(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) break;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1\r\n<headers>"
    std::size_t sp1 = request.find(' '), sp2 = request.find(' ', sp1 + 1), eol = request.find("\r\n");
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the two characters from 4.
    SeenRequest seen;
    if (sp1 != std::string::npos && sp2 != std::string::npos) seen.path = request.substr(sp1 + 1, sp2 - sp1 - 1);
    if (eol != std::string::npos) seen.rawHeaders = request.substr(eol + 2);

    Answer a;
    a.status = 404;
    a.body = "not found";
    {
        std::unique_lock lock(mutex_);
        seen_.push_back(seen);
        if (auto it = answers_.find(seen.path); it != answers_.end()) a = it->second;
        // Waiting releases the mutex, so one delayed answer does not hold up other connections.
        if (a.delay.count() > 0) stopped_.wait_for(lock, a.delay, [this] { return stop_.load(); });
        if (stop_) {
            ::close(fd);
            return;
        }
    }
    std::string out = "HTTP/1.1 " + std::to_string(a.status) + " Canned\r\nConnection: close\r\n";
    for (const std::string& h : a.headers) out += h + "\r\n";
    if (a.contentLength) out += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
    out += "\r\n" + a.body;
    std::size_t sent = 0;
    while (sent < out.size()) {
        // send may take only part of the data, hence the loop.
        ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the client gave up (a cap or a time-out): fine
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace sb::test
