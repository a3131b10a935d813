/*
 * Serves one fixed page over TLS with a self-signed certificate generated in the constructor. The
 * certificate goes to a PEM file that a client can use as its trust root, while the key stays in
 * memory in the TLS context. A single thread accepts, shakes hands, reads and answers one
 * connection at a time. It counts a request only once the answer is written, so a test can tell a
 * client that refused from one that went through.
 */
#include "support/tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace sb::test {

namespace {

// Builds an extension from its text form. The certificate is passed as both issuer and subject
// because it signs itself. X509_add_ext stores a copy, so the local extension is freed here.
void addExtension(X509* cert, int nid, const std::string& value) {
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value.c_str());
    if (!ext) throw std::runtime_error("bad certificate extension " + value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

}  // namespace

TlsServer::TlsServer(const std::string& subjectAltName) {
    // OpenSSL writes with write(): a client that hangs up must not stop the test program.
    std::signal(SIGPIPE, SIG_IGN);
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // Version numbers count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting a minute in the past makes the certificate valid at once; it expires an hour from
    // now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("stickbox test"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert, NID_subject_alt_name, subjectAltName);
    // The signature covers everything set above, so any change to the certificate has to come
    // before this.
    X509_sign(cert, key, EVP_sha256());

    // The process id and the object's address keep the files of servers alive at the same time
    // apart.
    certFile_ = std::filesystem::temp_directory_path() /
                ("stickbox_tls_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".pem");
    FILE* f = std::fopen(certFile_.c_str(), "w");
    PEM_write_X509(f, cert);
    std::fclose(f);

    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx, cert);
    SSL_CTX_use_PrivateKey(ctx, key);
    ctx_ = ctx;
    // The context holds its own references to both, so this drops only the local ones.
    X509_free(cert);
    EVP_PKEY_free(key);

    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed sin_port asks the kernel for a free port.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 8) != 0)
        throw std::runtime_error("bind/listen on 127.0.0.1 failed");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

TlsServer::~TlsServer() {
    stop_ = true;
    // The loop uses the socket and the context, so it must have ended before either is released.
    acceptor_.join();
    ::close(listenFd_);
    SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
    std::filesystem::remove(certFile_);
}

std::string TlsServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void TlsServer::acceptLoop() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        // Limits each blocking read to 2 s, so a silent client cannot hold the only thread, and
        // with it the destructor, for good.
        timeval timeout{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
        SSL_set_fd(ssl, fd);
        // A client that refuses the certificate ends the handshake here.
        if (SSL_accept(ssl) == 1) {
            std::string request;
            char buf[2048];
            while (request.find("\r\n\r\n") == std::string::npos) {
                int n = SSL_read(ssl, buf, sizeof buf);
                if (n <= 0) break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            // A client that checks the host name only after the handshake hangs up here.
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            if (request.find("\r\n\r\n") != std::string::npos &&
                SSL_write(ssl, answer.data(), static_cast<int>(answer.size())) > 0)
                ++served_;
            SSL_shutdown(ssl);
        }
        // OpenSSL's error queue belongs to the thread, not the connection; a failed handshake
        // would otherwise leave its errors for the next client.
        ERR_clear_error();
        SSL_free(ssl);
        ::close(fd);
    }
}

}  // namespace sb::test
