#include <gtest/gtest.h>

#include <thread>

#include "engine/net/HttpRequest.h"
#include "engine/net/Reachability.h"
#include "tests/engine/net/LoopbackServer.h"

namespace {
class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Clear();
        server.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
            res.set_header("X-Build", "42");
        });
        server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server.server.Get("/to-hello",
                          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server.server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        server.server.Get(
            "/to-ftp", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/x"); });
        // Answers with n redirects before the body: /chain/2 leads to /chain/1, then /chain/0,
        // which says "end". The pattern lets only digits through to stoi.
        server.server.Get(R"(/chain/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int n = std::stoi(req.matches[1]);
            if (n == 0)
                res.set_content("end", "text/plain");
            else
                res.set_redirect("/chain/" + std::to_string(n - 1));
        });
        server.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(200000, 'x'), "text/plain");
        });
        // No Content-Length: only counting the bytes as they arrive can stop it.
        server.server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Offers 13 chunks of 16384 bytes, 212992 in all. With a cap of 65536 the first four
            // chunks just fit and the fifth goes over. The is_writable check ends the loop once
            // the client has hung up.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::string chunk(16384, 'y');
                for (int i = 0; i < 13 && sink.is_writable(); ++i) sink.write(chunk.data(), chunk.size());
                sink.done();
                return true;
            });
        });
        server.Start();
    }

    // Passes no callback and waits on isDone alone. A wait that runs out marks the test failed but
    // still returns the request, because a fatal ASSERT cannot be used in a function that returns
    // a value.
    static HttpRequest Fetch(const std::string& url, const HttpOptions& options = {}) {
        HttpRequest req = HttpRequest::Get(url, {}, options);
        EXPECT_TRUE(WaitFor([&] { return req.isDone(); }));
        return req;
    }

    // Its destructor stops the server and joins the thread, so no route handler outlives the
    // fixture.
    LoopbackServer server;
};

TEST_F(HttpRequestTest, SuccessDeliversBodyHeadersAndCallbackOnMainThread) {
    int calls = 0;
    std::thread::id callbackThread;
    std::string seenBody;
    HttpRequest req = HttpRequest::Get(server.Url("/hello"), [&](const HttpRequest& r) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        seenBody = r.body();
    });
    // Waits for the callback itself, not isDone: a request can be done while its callback still
    // sits in the queue. The lambda holds references to the locals above, so it has to run before
    // they go.
    ASSERT_TRUE(WaitFor([&] { return calls > 0; }));
    EXPECT_TRUE(req.isDone());
    EXPECT_TRUE(req.ok());
    EXPECT_EQ(req.statusCode(), 200);
    EXPECT_EQ(req.body(), "hello");
    EXPECT_EQ(req.error(), "");
    // The route sends "X-Build"; the lower-case lookup shows that header names match in any case.
    EXPECT_EQ(req.header("x-build"), "42");
    EXPECT_EQ(seenBody, "hello");
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    // A callback queued twice would run here and raise the count to 2.
    MainThread::Drain();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpRequestTest, NotFoundKeepsStatusAndBodyAndReportsError) {
    HttpRequest req = Fetch(server.Url("/missing"));
    EXPECT_FALSE(req.ok());
    EXPECT_EQ(req.statusCode(), 404);
    EXPECT_EQ(req.body(), "not here");
    EXPECT_EQ(req.error(), "HTTP 404");
}

TEST_F(HttpRequestTest, UnsupportedUrlsFailAtOnceAndStillCallBackOnce) {
    // Covers an empty URL, other schemes, no scheme at all, and http or https with an empty host.
    // All are refused before a transfer, hence status 0.
    for (std::string url : {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "javascript:alert(1)", "127.0.0.1/x",
                            "http://", "https:///path"}) {
        SCOPED_TRACE(url);
        int calls = 0;
        HttpRequest req = HttpRequest::Get(url, [&](const HttpRequest&) { ++calls; });
        EXPECT_TRUE(req.isDone());  // before any draining
        EXPECT_FALSE(req.ok());
        EXPECT_FALSE(req.error().empty());
        EXPECT_EQ(req.statusCode(), 0);
        EXPECT_EQ(calls, 0);  // never inside Get
        MainThread::Drain();
        EXPECT_EQ(calls, 1);
    }
    EXPECT_NE(HttpRequest::Get("ftp://x/").error().find("scheme"), std::string::npos);
    EXPECT_EQ(HttpRequest::Get("").error(), "empty URL");
}

TEST_F(HttpRequestTest, SchemeIsMatchedWithoutCase) {
    std::string url = server.Url("/hello");
    url.replace(0, 4, "HTTP");
    EXPECT_TRUE(Fetch(url).ok());
}

TEST_F(HttpRequestTest, FollowsHttpRedirectsUpToFive) {
    HttpRequest ok = Fetch(server.Url("/to-hello"));
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(ok.body(), "hello");

    // /chain/5 needs exactly five redirects to reach /chain/0; /chain/6 needs a sixth and fails,
    // with no body kept from the hops before.
    EXPECT_EQ(Fetch(server.Url("/chain/5")).body(), "end");
    HttpRequest tooMany = Fetch(server.Url("/chain/6"));
    EXPECT_FALSE(tooMany.ok());
    EXPECT_EQ(tooMany.body(), "");
    EXPECT_NE(tooMany.error().find("redirect"), std::string::npos) << tooMany.error();
}

TEST_F(HttpRequestTest, RefusesRedirectsToOtherSchemes) {
    for (const char* path : {"/to-file", "/to-ftp"}) {
        SCOPED_TRACE(path);
        HttpRequest req = Fetch(server.Url(path));
        EXPECT_FALSE(req.ok());
        EXPECT_FALSE(req.error().empty());
        // "root" would show up in the text of /etc/passwd, so its absence tells that the redirect
        // target was not read into the body.
        EXPECT_EQ(req.body().find("root"), std::string::npos);
    }
}

TEST_F(HttpRequestTest, CapsTheResponseSize) {
    HttpOptions small;
    // 64 * 1024 is the 65536 named in the error text below; changing one means changing the other.
    small.maxBodyBytes = 64 * 1024;
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        HttpRequest req = Fetch(server.Url(path), small);
        EXPECT_FALSE(req.ok());
        EXPECT_EQ(req.body(), "");
        EXPECT_EQ(req.error(), "response larger than 65536 bytes");
    }
    // At the cap exactly is still whole.
    HttpOptions exact;
    exact.maxBodyBytes = 200000;
    EXPECT_TRUE(Fetch(server.Url("/big"), exact).ok());
}

TEST(HttpRequestTimeout, UnansweredRequestTimesOut) {
    SilentListener silent;
    HttpOptions quick;
    quick.timeoutMs = 300;
    auto start = std::chrono::steady_clock::now();
    HttpRequest req = HttpRequest::Get(silent.Url(), {}, quick);
    // The wait is longer than the 4 s bound below, so a timeout that comes late is still seen as
    // done and fails on the time it took.
    ASSERT_TRUE(WaitFor([&] { return req.isDone(); }, 5000));
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(req.ok());
    EXPECT_EQ(req.statusCode(), 0);
    EXPECT_NE(req.error().find("timed out"), std::string::npos) << req.error();
    EXPECT_LT(took, std::chrono::seconds(4));
}

TEST(HttpRequestAbort, AbortEndsTheTransferWithoutCallback) {
    SilentListener silent;
    int calls = 0;
    HttpRequest req = HttpRequest::Get(silent.Url(), [&](const HttpRequest&) { ++calls; });
    // Nothing ever answers this request, so the abort has to end it. Draining after it is done
    // proves that no callback was left in the queue.
    req.Abort();
    ASSERT_TRUE(WaitFor([&] { return req.isDone(); }, 4000));
    EXPECT_EQ(req.error(), "aborted");
    MainThread::Drain();
    EXPECT_EQ(calls, 0);
}

TEST(HttpRequestHandle, NotStartedIsNeverDone) {
    HttpRequest none;
    EXPECT_FALSE(none.started());
    EXPECT_FALSE(none.isDone());
    EXPECT_EQ(none.body(), "");
    // Nothing to check afterwards: aborting a handle without a transfer just has to return.
    none.Abort();
}
}  // namespace

// The transfers are the desktop's view of the network: no way to a host makes it unreachable, any
// answer (a 404 too) reachable again.
TEST(HttpReachability, TransfersSetTheReachabilityStatus) {
    // Starts from reachable, so that NotReachable below can only come from the refused transfer.
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    HttpRequest refused = HttpRequest::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
    ASSERT_TRUE(WaitFor([&] { return refused.isDone(); }));
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::NotReachable);
    LoopbackServer server;
    server.Start();
    // The server has no routes, so httplib itself answers 404. That is a failed request but still
    // an answer from a host, which is enough to turn the status back.
    HttpRequest missing = HttpRequest::Get(server.Url("/nothing-here"));
    ASSERT_TRUE(WaitFor([&] { return missing.isDone(); }));
    EXPECT_EQ(missing.statusCode(), 404);
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}
