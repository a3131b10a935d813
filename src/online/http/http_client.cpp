/*
 * Runs GET requests on one curl multi handle. get() checks the address and builds an Active,
 * start() sets up a curl handle for one hop, and poll() drives the transfers and passes the ended
 * ones to finish(). That either records the result or, for a redirect, releases the old handle and
 * calls start() again. An ended Active stays in the list until poll() releases its curl objects
 * and erases it. The client has no locks, so its calls belong on one thread.
 */
#include "online/http/http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace sb {

namespace {

using Clock = std::chrono::steady_clock;

// Curl's global set-up must come before its other calls, so the constructor and both public
// address functions go through here; the flag makes repeats free of effect.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

std::string urlPart(CURLU* u, CURLUPart part) {
    // Curl allocates the text, so it is copied and then given back with curl_free. A part the
    // address lacks comes out as an empty string.
    char* p = nullptr;
    if (curl_url_get(u, part, &p, 0) != CURLUE_OK || !p) return {};
    std::string s = p;
    curl_free(p);
    return s;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char above 127 can be;
               // hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool isLoopbackHost(const std::string& host) {
    if (equalsNoCase(host, "localhost") || host == "[::1]") return true;
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

struct ParsedUrl {
    UrlHandle handle;
    WebAddress address;
};

std::optional<ParsedUrl> parseUrl(std::string_view url, std::string* why) {
    auto refuse = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // c_str() would end at the NUL, and curl would then parse a shorter address than the caller
    // passed.
    if (url.find('\0') != std::string_view::npos) return refuse("address holds a NUL byte");
    UrlHandle u(curl_url());
    if (!u) return refuse("out of memory");
    // Without CURLU_NON_SUPPORT_SCHEME, CURLU_ALLOW_SPACE or a default scheme the parser
    // refuses spaces, control characters and addresses with no scheme.
    if (curl_url_set(u.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
        return refuse("not a valid address");
    WebAddress a{urlPart(u.get(), CURLUPART_SCHEME), urlPart(u.get(), CURLUPART_HOST), false};
    if (a.scheme != "http" && a.scheme != "https") return refuse("scheme \"" + a.scheme + "\" is not allowed");
    if (a.host.empty()) return refuse("address has no host");
    a.loopback = isLoopbackHost(a.host);
    return ParsedUrl{std::move(u), std::move(a)};
}

// Parses and checks an address; the parsed handle is what curl then requests, so the
// address checked is exactly the address fetched.
std::optional<ParsedUrl> checkedUrl(std::string_view url, bool allowLoopbackHttp, std::string* why) {
    std::optional<ParsedUrl> p = parseUrl(url, why);
    // Returns both a failed parse, with its reason already set, and an accepted https address.
    // Past this line the scheme can only be http.
    if (!p || p->address.scheme == "https") return p;
    if (allowLoopbackHttp && p->address.loopback) return p;
    if (why) *why = allowLoopbackHttp ? "plain http only to loopback addresses" : "plain http is not allowed";
    return std::nullopt;
}

}  // namespace

const char* httpErrorName(HttpError e) {
    switch (e) {
        case HttpError::None: return "ok";
        case HttpError::BadAddress: return "bad address";
        case HttpError::BadRedirect: return "bad redirect";
        case HttpError::Status: return "http status";
        case HttpError::TooLarge: return "too large";
        case HttpError::Timeout: return "time-out";
        case HttpError::Tls: return "tls";
        case HttpError::Network: return "network";
        case HttpError::Cancelled: return "cancelled";
    }
    return "?";
}

std::optional<WebAddress> parseWebAddress(std::string_view url, std::string* why) {
    initCurlOnce();
    std::optional<ParsedUrl> p = parseUrl(url, why);
    if (!p) return std::nullopt;
    return std::move(p->address);
}

bool isAllowedAddress(std::string_view url, bool allowLoopbackHttp, std::string* why) {
    initCurlOnce();
    return checkedUrl(url, allowLoopbackHttp, why).has_value();
}

// One request through all its hops. Curl keeps raw pointers to this object and its error buffer,
// so it must not move while a handle exists; the list holds it by unique_ptr, and growing the list
// moves only the pointers.
struct HttpClient::Active {
    std::shared_ptr<HttpTransfer> transfer;
    HttpRequest request;
    UrlHandle url;  // the hop being fetched
    bool loopback = false;
    int redirects = 0;
    Clock::time_point deadline;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false, finished = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Appends to the body until the cap; returning short makes curl stop the transfer there.
std::size_t HttpClient::onWrite(char* data, std::size_t size, std::size_t count, void* active) {
    auto& a = *static_cast<Active*>(active);
    const std::size_t n = size * count;
    // The body never exceeds the cap, so the subtraction can't wrap. With a cap of 65536 and 60000
    // bytes held, a block of 5536 still fits and one of 5537 stops the transfer.
    if (n > a.request.maxBytes - a.body.size()) {
        a.tooLarge = true;
        return 0;
    }
    a.body.append(data, n);
    return n;
}

namespace {

HttpError errorOf(CURLcode code, bool tooLarge) {
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
        // Curl reports a short return from onWrite as a write error; only the flag shows that the
        // cap was the cause.
        case CURLE_WRITE_ERROR: return tooLarge ? HttpError::TooLarge : HttpError::Network;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return HttpError::BadAddress;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS: return HttpError::Tls;
        default: return HttpError::Network;
    }
}

bool isRedirectStatus(long status) {
    // Other 3xx answers, such as 304, are not followed and end in finish() as ordinary results.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

HttpClient::HttpClient(HttpOptions options) : options_(options) {
    initCurlOnce();
    // May be null on failure; get() then refuses requests and poll() does nothing.
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& a : active_) {
        a->transfer->result_ = {HttpError::Cancelled, "the client closed", 0, {}};
        a->transfer->done_ = true;
        // Set before release(), which frees the header list only for a finished transfer. The easy
        // handles have to leave the multi handle before it is cleaned up.
        a->finished = true;
        release(*a);
    }
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<const HttpTransfer> HttpClient::get(HttpRequest request) {
    auto transfer = std::make_shared<HttpTransfer>();
    std::string why;
    std::optional<ParsedUrl> url = checkedUrl(request.url, options_.allowLoopbackHttp, &why);
    if (!url || !multi_) {
        transfer->result_ = {HttpError::BadAddress, url ? "no HTTP engine" : why, 0, {}};
        transfer->done_ = true;
        return transfer;
    }
    auto a = std::make_unique<Active>();
    a->url = std::move(url->handle);
    a->loopback = url->address.loopback;
    a->transfer = transfer;
    a->request = std::move(request);
    // One deadline for the whole request: redirects use up the same time instead of getting a
    // fresh allowance.
    a->deadline = Clock::now() + options_.totalTimeout;
    // start() can fail on the spot, in which case the transfer is returned already done. The
    // Active still joins the list, and the next poll() clears it away.
    start(*a);
    active_.push_back(std::move(a));
    return transfer;
}

void HttpClient::start(Active& a) {
    using namespace std::chrono;
    const long remaining = static_cast<long>(duration_cast<milliseconds>(a.deadline - Clock::now()).count());
    // Curl reads a time-out of 0 as no limit, so an expired deadline must end here. If the first
    // hop took 12 of 30 seconds, the next one gets about 18000 ms.
    if (remaining <= 0) return finish(a, CURLE_OPERATION_TIMEDOUT);

    // The body of a redirect answer must not count towards the next hop's cap or end up in its
    // result.
    a.body.clear();
    a.tooLarge = false;
    a.errorBuffer[0] = '\0';
    a.easy = curl_easy_init();
    if (!a.easy) return finish(a, CURLE_OUT_OF_MEMORY);
    CURL* e = a.easy;
    const char* protocols = options_.allowLoopbackHttp ? "http,https" : "https";
    // Curl uses this handle without copying it, so `a.url` has to stay as it is until the easy
    // handle is gone.
    curl_easy_setopt(e, CURLOPT_CURLU, a.url.get());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    // Redirects are followed here, not by curl, so that every hop passes checkedUrl.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, remaining);
    // Stops early when the server announces a size over the cap; onWrite catches a body whose size
    // was not known beforehand.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(a.request.maxBytes));
    // CURLOPT_NOSIGNAL stays off: curl then keeps a server that hangs up mid-write from
    // raising SIGPIPE. Name lookups run on curl's resolver thread, so it never needs alarms.
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &a);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a.errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &a);
    // A loopback address is this machine: never send it through a proxy.
    if (a.loopback) curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    // Built once and kept for later hops. Curl does not copy the list, so it must outlive the easy
    // handles that use it.
    if (!a.headers)
        for (const std::string& h : a.request.headers) a.headers = curl_slist_append(a.headers, h.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, a.headers);
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) finish(a, CURLE_FAILED_INIT);
}

void HttpClient::finish(Active& a, int curlCode) {
    HttpResult& r = a.transfer->result_;
    const CURLcode code = static_cast<CURLcode>(curlCode);
    long status = 0;
    // There is no handle when start() gave up before making one; the status is then 0.
    if (a.easy) curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;

    if (code == CURLE_OK && isRedirectStatus(status)) {
        char* location = nullptr;
        curl_easy_getinfo(a.easy, CURLINFO_REDIRECT_URL, &location);
        // Curl has already resolved a relative location against the current address. The text
        // belongs to the easy handle, so it is copied before release() destroys that.
        std::string next = location ? location : "";
        std::string why;
        std::optional<ParsedUrl> url;
        if (!next.empty()) url = checkedUrl(next, options_.allowLoopbackHttp, &why);
        if (next.empty()) {
            r.error = HttpError::Network, r.message = "redirect without a location";
        } else if (a.redirects >= options_.maxRedirects) {
            // The count holds the redirects already followed: with a limit of 5, the fifth is
            // followed and the sixth ends here.
            r.error = HttpError::BadRedirect;
            r.message = "more than " + std::to_string(options_.maxRedirects) + " redirects";
        } else if (!url) {
            r.error = HttpError::BadRedirect, r.message = "redirect refused: " + why;
        } else {
            // Must come before `a.url` is replaced, since the old easy handle still refers to it.
            // `finished` is false here, so the headers survive for the next hop.
            release(a);  // the old hop's handle; the new hop gets a fresh one
            a.url = std::move(url->handle);
            a.loopback = url->address.loopback;
            ++a.redirects;
            a.finished = false;
            return start(a);
        }
    } else if (code != CURLE_OK) {
        r.error = errorOf(code, a.tooLarge);
        if (r.error == HttpError::TooLarge)
            r.message = "body larger than " + std::to_string(a.request.maxBytes) + " bytes";
        else
            r.message = a.errorBuffer[0] ? a.errorBuffer : curl_easy_strerror(code);
    } else if (status >= 400) {
        // The body of an error answer is not handed over; only the status and this message are.
        r.error = HttpError::Status, r.message = "HTTP " + std::to_string(status);
    } else {
        r.error = HttpError::None;
        r.message.clear();
        r.body = std::move(a.body);
    }
    a.transfer->done_ = true;
    a.finished = true;
}

void HttpClient::release(Active& a) {
    if (a.easy) {
        // The handle has to be detached from the multi handle before it is destroyed. Clearing the
        // pointer makes a second call harmless.
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), a.easy);
        curl_easy_cleanup(a.easy);
        a.easy = nullptr;
    }
    if (a.finished && a.headers) {
        curl_slist_free_all(a.headers);
        a.headers = nullptr;
    }
}

void HttpClient::poll() {
    if (!multi_ || active_.empty()) return;
    // Nobody waits for these any more: stop them before spending time on them.
    for (auto& a : active_)
        if (!a->finished && a->transfer.use_count() == 1) {
            a->transfer->result_ = {HttpError::Cancelled, "nobody waits for it", 0, {}};
            a->transfer->done_ = true;
            a->finished = true;
        }

    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        Active* a = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &a);
        // finish() may remove this handle for a redirect, and curl's message dies with it, so `m`
        // is not read afterwards. The new hop makes its first progress at the next poll().
        if (a && !a->finished) finish(*a, m->data.result);
    }
    for (auto& a : active_)
        if (a->finished) release(*a);
    std::erase_if(active_, [](const std::unique_ptr<Active>& a) { return a->finished; });
}

// Also counts transfers that are done but not yet cleared by poll().
std::size_t HttpClient::activeCount() const { return active_.size(); }

}  // namespace sb
