// The HTTP client against a real server on 127.0.0.1: what arrives, and every way a
// download may go wrong ending as a clear error, never as a success or a hang.
#include <gtest/gtest.h>

#include <thread>

#include "online/http/http_client.h"
#include "support/loopback_server.h"
#include "support/tls_server.h"

namespace sb {
namespace {

using namespace std::chrono_literals;
using test::Answer;
using test::LoopbackServer;

// Sends requests to servers running inside the test and checks how each transfer ends. The usual
// path is to set an answer on the server, start a transfer with get(), let finish() poll the
// client until it is done, and read the error, status and body from the result. Plain HTTP to the
// loopback server works only with the options made here, because the default ones accept https
// alone. The tests of dropped and cancelled transfers poll by hand instead, since there the
// transfer must still be running.
HttpOptions loopbackOptions() {
    HttpOptions o;
    o.allowLoopbackHttp = true;
    return o;
}

// Polls as a frame loop would until the transfer ends; fails the test after 10 s.
HttpResult finish(HttpClient& client, const std::shared_ptr<const HttpTransfer>& t) {
    // The steady clock cannot jump when the system time is set, so the limit stays a true 10 s.
    auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!t->done() && std::chrono::steady_clock::now() < giveUp) {
        client.poll();
        std::this_thread::sleep_for(2ms);
    }
    // An ASSERT returns without a value, so it cannot be used in a function that returns one; the
    // EXPECT records the failure and the result is still handed back.
    EXPECT_TRUE(t->done()) << "transfer still running after 10 s";
    // Returned by value because callers often pass a temporary transfer pointer that is gone after
    // their statement. The const references they bind to this copy keep it alive to the end of
    // their scope.
    return t->result();
}

TEST(HttpClient, GetsTheBodyAndSendsTheRequestHeaders) {
    LoopbackServer server;
    server.answer("/list.txt", {200, "POCETAK!!! a b\nKRAJ!!!"});
    HttpClient client(loopbackOptions());
    auto t = client.get({server.url("/list.txt"), {"User-Agent: Tester / 1.0 (exact)"}, kTextCap});
    EXPECT_FALSE(t->done()) << "a request must not block until it is answered";
    const HttpResult& r = finish(client, t);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "POCETAK!!! a b\nKRAJ!!!");
    ASSERT_EQ(server.requests().size(), 1u);
    // The search includes the line end, so anything added after the given header value would fail
    // it.
    EXPECT_NE(server.requests()[0].rawHeaders.find("User-Agent: Tester / 1.0 (exact)\r\n"), std::string::npos);
    // The test still holds t, so the count falls to 0 because the transfer ended and not because
    // it was dropped.
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST(HttpClient, ServerErrorsAreErrorsWithTheirStatus) {
    LoopbackServer server;
    server.answer("/gone", {404, "<html>not here</html>"});
    server.answer("/broken", {500, "oops"});
    HttpClient client(loopbackOptions());
    for (const char* path : {"/gone", "/broken"}) {
        const HttpResult& r = finish(client, client.get({server.url(path)}));
        EXPECT_EQ(r.error, HttpError::Status) << path;
        EXPECT_TRUE(r.body.empty()) << "an error page is not a body to use";
        // The message must contain the status number, such as 404 for the first path.
        EXPECT_NE(r.message.find(std::to_string(r.status)), std::string::npos) << r.message;
    }
}

TEST(HttpClient, ASlowAnswerTimesOut) {
    LoopbackServer server;
    Answer slow{200, "late"};
    // The answer waits 3 s, the client gives up after 300 ms, and the check below allows 2 s.
    // Ending inside 2 s therefore shows the client's own limit at work, with room for a slow
    // machine.
    slow.delay = 3s;
    server.answer("/slow", slow);
    HttpOptions o = loopbackOptions();
    o.totalTimeout = 300ms;
    HttpClient client(o);
    auto started = std::chrono::steady_clock::now();
    const HttpResult& r = finish(client, client.get({server.url("/slow")}));
    EXPECT_EQ(r.error, HttpError::Timeout) << r.message;
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

TEST(HttpClient, ABodyOverTheCapIsRefusedWhileReceiving) {
    LoopbackServer server;
    // 102400 bytes; this must stay above kTextCap, or neither refusal below would be tested.
    std::string big(100 * 1024, 'x');
    Answer announced{200, big};
    Answer unannounced{200, big};
    unannounced.contentLength = false;  // only counting the bytes can catch this one
    server.answer("/announced", announced);
    server.answer("/unannounced", unannounced);
    server.answer("/exact", {200, std::string(kTextCap, 'y')});
    HttpClient client(loopbackOptions());
    for (const char* path : {"/announced", "/unannounced"}) {
        const HttpResult& r = finish(client, client.get({server.url(path), {}, kTextCap}));
        EXPECT_EQ(r.error, HttpError::TooLarge) << path << ": " << r.message;
        EXPECT_TRUE(r.body.empty());
    }
    const HttpResult& exact = finish(client, client.get({server.url("/exact"), {}, kTextCap}));
    EXPECT_TRUE(exact.ok()) << "a body of exactly the cap is fine: " << exact.message;
    EXPECT_EQ(exact.body.size(), kTextCap);
}

TEST(HttpClient, RedirectsAreFollowedOnlyToAllowedAddressesAndAtMostFive) {
    LoopbackServer server;
    server.answer("/to-file", {302, "", {"Location: file:///etc/passwd"}});
    // This target is plain HTTP outside loopback, so the loopback option must not let it through,
    // even though the redirect itself comes from a loopback server.
    server.answer("/to-plain-http", {302, "", {"Location: http://192.0.2.1/list.txt"}});
    server.answer("/to-ftp", {301, "", {"Location: ftp://127.0.0.1/list.txt"}});
    // A chain /r5 -> /r4 -> ... -> /r0 -> /end: five redirects are fine, six are not.
    for (int i = 0; i <= 6; ++i)
        server.answer("/r" + std::to_string(i),
                      {302, "", {"Location: " + (i == 0 ? server.url("/end") : server.url("/r" + std::to_string(i - 1)))}});
    server.answer("/end", {200, "arrived"});
    HttpClient client(loopbackOptions());

    for (const char* path : {"/to-file", "/to-plain-http", "/to-ftp"}) {
        const HttpResult& r = finish(client, client.get({server.url(path)}));
        EXPECT_EQ(r.error, HttpError::BadRedirect) << path << ": " << r.message;
        EXPECT_TRUE(r.body.empty()) << path;
    }
    // Checked before the chain is requested, because the server's list of paths keeps growing with
    // each request.
    EXPECT_EQ(server.paths(), (std::vector<std::string>{"/to-file", "/to-plain-http", "/to-ftp"}))
        << "a refused redirect is never requested";

    // From /r4 the hops lead to /r3, /r2, /r1, /r0 and /end, which makes five; starting at /r5
    // adds a sixth.
    const HttpResult& five = finish(client, client.get({server.url("/r4")}));
    ASSERT_TRUE(five.ok()) << five.message;
    EXPECT_EQ(five.body, "arrived");
    const HttpResult& six = finish(client, client.get({server.url("/r5")}));
    EXPECT_EQ(six.error, HttpError::BadRedirect) << six.message;
}

TEST(HttpClient, OnlyHttpsUnlessPlainHttpToLoopbackIsAllowed) {
    LoopbackServer server;
    // An answer is ready for this path, so the empty request list below shows that the client
    // refused before sending anything.
    server.answer("/x", {200, "x"});
    HttpClient strict;  // the game's default: https only
    const HttpResult& r = finish(strict, strict.get({server.url("/x")}));
    EXPECT_EQ(r.error, HttpError::BadAddress);
    EXPECT_TRUE(server.requests().empty()) << "a refused address is never contacted";

    // The two flags are the answers expected with loopback HTTP off and on. They differ only in
    // the four plain HTTP rows that name loopback itself; a host name that merely begins with
    // loopback digits is refused both ways, so comparing prefixes would not be enough.
    struct Case {
        const char* url;
        bool strict, loopbackAllowed;
    } cases[] = {
        {"https://example.org/list.txt", true, true},
        {"HTTPS://example.org/list.txt", true, true},
        {"http://127.0.0.1:8080/a", false, true},
        {"http://127.1.2.3/a", false, true},
        {"http://localhost/a", false, true},
        {"http://[::1]:80/a", false, true},
        {"http://example.org/a", false, false},
        {"http://127.0.0.1.example.org/a", false, false},
        {"file:///etc/passwd", false, false},
        {"ftp://127.0.0.1/a", false, false},
        {"javascript:alert(1)", false, false},
        {"https://exa mple.org/", false, false},
        {"https://example.org/\r\nX-Injected: 1", false, false},
        {"//example.org/a", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isAllowedAddress(c.url, false), c.strict) << c.url;
        EXPECT_EQ(isAllowedAddress(c.url, true), c.loopbackAllowed) << c.url;
    }
    // The length is given because a plain literal would end at the NUL: 20 characters of address,
    // the NUL and 4 more make 25. Without it, only the acceptable front part would be checked.
    EXPECT_FALSE(isAllowedAddress(std::string_view("https://example.org/\0evil", 25), true));
}

TEST(HttpClient, ATransferNobodyWaitsForIsDropped) {
    LoopbackServer server;
    Answer slow{200, "late"};
    slow.delay = 2s;
    server.answer("/slow", slow);
    HttpClient client(loopbackOptions());
    // The returned pointer dies with this statement, while the next one is kept, so two started
    // transfers must leave one active after the poll.
    client.get({server.url("/slow")});  // nobody keeps it
    auto kept = client.get({server.url("/slow")});
    client.poll();
    EXPECT_EQ(client.activeCount(), 1u) << "the dropped transfer goes at the next poll";
    EXPECT_FALSE(kept->done());
}

TEST(HttpClient, ClosingTheClientEndsUnfinishedTransfersAsCancelled) {
    LoopbackServer server;
    Answer slow{200, "late"};
    slow.delay = 2s;
    server.answer("/slow", slow);
    // Declared outside the block so that the transfer outlives its client.
    std::shared_ptr<const HttpTransfer> t;
    {
        HttpClient client(loopbackOptions());
        t = client.get({server.url("/slow")});
        client.poll();
    }
    // No client is left to poll, so its destructor must already have settled the transfer.
    ASSERT_TRUE(t->done());
    EXPECT_EQ(t->result().error, HttpError::Cancelled);
}

TEST(HttpClient, TheServersCertificateAndHostNameAreVerified) {
    test::TlsServer rightName("IP:127.0.0.1");
    test::TlsServer wrongName("DNS:elsewhere.example");
    // The second and third rows each change one thing from the passing first row, the trust or the
    // name, so each failure has a single cause.
    struct Case {
        const char* what;
        test::TlsServer& server;
        bool trusted;
        HttpError expected;
    } cases[] = {
        {"trusted, for this address", rightName, true, HttpError::None},
        {"not trusted", rightName, false, HttpError::Tls},
        {"trusted, for another name", wrongName, true, HttpError::Tls},
    };
    for (const Case& c : cases) {
        HttpOptions o;  // https only, as the game runs
        // Makes the server's own certificate the trusted one for this client; the untrusted row
        // leaves the option at its default.
        if (c.trusted) o.caFile = c.server.certificateFile().string();
        HttpClient client(o);
        // One server is used by two rows and has already served the first, so the count is
        // compared with its value just before the request.
        const int before = c.server.served();
        HttpResult r = finish(client, client.get({c.server.url("/list.txt")}));
        EXPECT_EQ(r.error, c.expected) << c.what << ": " << r.message;
        if (c.expected == HttpError::None) {
            EXPECT_EQ(r.body, "ok") << c.what;
        } else {
            EXPECT_EQ(c.server.served(), before) << c.what << ": nothing is sent to a server that fails the check";
        }
    }
}

}  // namespace
}  // namespace sb
