#pragma once
// HTTP GET without blocking the frame. A request starts at once and runs inside libcurl;
// whoever holds the client calls poll() once per frame on the main thread, and the
// transfer says when it is done and how it ended. There are no callbacks into game code
// and no threads of ours.
//
// Every request is held to the same rules, checked here and nowhere else:
// - https only, for the first address and for every redirect (at most 5), each hop
//   checked before it is requested; plain http only to a loopback address, and only when
//   the client allows it (tests);
// - the server's certificate and host name verified;
// - a connect time-out and a total time-out (10 s and 30 s unless set otherwise);
// - a size cap enforced while receiving: the transfer stops as soon as the body passes it.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

// The caps of what the game downloads.
constexpr std::size_t kTextCap = 64 * 1024;           // the cross-promotion list
constexpr std::size_t kPictureCap = 2 * 1024 * 1024;  // one picture

struct HttpOptions {
    bool allowLoopbackHttp = false;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    int maxRedirects = 5;
    // A PEM file of certificates to trust instead of the system's; empty: the system's.
    // Only tests set it, to verify against a certificate they made.
    std::string caFile;
};

enum class HttpError {
    None,
    BadAddress,     // not an address this client may request (scheme, host, syntax)
    BadRedirect,    // a redirect to such an address, or more than maxRedirects
    Status,         // the server answered with 4xx or 5xx
    TooLarge,       // the body passed the request's cap
    Timeout,
    Tls,            // the certificate or the TLS handshake failed
    Network,        // anything else on the way: name lookup, refused connection, reset
    Cancelled,      // the client went away first
};
const char* httpErrorName(HttpError e);

struct HttpRequest {
    HttpRequest(std::string address = {}, std::vector<std::string> headerLines = {}, std::size_t cap = kTextCap)
        : url(std::move(address)), headers(std::move(headerLines)), maxBytes(cap) {}
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::size_t maxBytes = kTextCap;
};

struct HttpResult {
    HttpError error = HttpError::None;
    std::string message;  // empty when ok; one line otherwise
    long status = 0;      // the last HTTP status seen, 0 before any answer
    std::string body;
    bool ok() const { return error == HttpError::None; }
};

class HttpTransfer {
public:
    bool done() const { return done_; }
    const HttpResult& result() const { return result_; }  // meaningful once done

private:
    friend class HttpClient;
    bool done_ = false;
    HttpResult result_;
};

// An http or https address with a host, as the HTTP engine parses it.
struct WebAddress {
    std::string scheme, host;  // scheme in lower case
    bool loopback = false;     // 127.0.0.0/8, [::1] or localhost
};
// Nothing (and `why`) for anything else: other schemes, no host, spaces, control bytes.
std::optional<WebAddress> parseWebAddress(std::string_view url, std::string* why = nullptr);

// True for addresses a client with these options may request: https, or http to
// 127.0.0.0/8, [::1] or localhost when loopback http is allowed. `why` says what is wrong.
bool isAllowedAddress(std::string_view url, bool allowLoopbackHttp, std::string* why = nullptr);

class HttpClient {
public:
    explicit HttpClient(HttpOptions options = {});
    ~HttpClient();  // unfinished transfers end as Cancelled
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET. A refused address is done at once with BadAddress. Dropping every
    // handle to an unfinished transfer cancels it at the next poll.
    std::shared_ptr<const HttpTransfer> get(HttpRequest request);

    // Moves transfers along and finishes those that are done. Never blocks.
    void poll();

    std::size_t activeCount() const;
    const HttpOptions& options() const { return options_; }

private:
    struct Active;
    static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* active);
    void start(Active& a);
    void finish(Active& a, int curlCode);
    void release(Active& a);

    HttpOptions options_;
    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Active>> active_;
};

}  // namespace sb
