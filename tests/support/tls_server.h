#pragma once
// A one-page HTTPS server on 127.0.0.1 with a certificate made on the spot, for checking
// that the client verifies the certificate and the host name. The certificate names
// `subjectAltName` (for example "IP:127.0.0.1" or "DNS:elsewhere.example") and is written
// to a PEM file a client can be told to trust.
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace sb::test {

class TlsServer {
public:
    explicit TlsServer(const std::string& subjectAltName);
    ~TlsServer();
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    std::string url(const std::string& path) const;  // https://127.0.0.1:<port><path>
    const std::filesystem::path& certificateFile() const { return certFile_; }
    int served() const { return served_; }  // requests received and answered

private:
    void acceptLoop();
    int listenFd_ = -1, port_ = 0;
    void* ctx_ = nullptr;  // SSL_CTX*
    std::filesystem::path certFile_;
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0};
    std::thread acceptor_;
};

}  // namespace sb::test
