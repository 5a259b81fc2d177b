/*
 * Checks HTTP requests and the bundle cache against scripted local servers. A test sets the
 * server's answer, starts a transfer and steps the driver until it is done, then looks at the
 * result, at what the server received or at the cache. The fixture's helpers fold failure into a
 * simple value: an "error" text or a null bundle.
 */
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "platform/net/bundle_cache.h"
#include "platform/net/bundle_request.h"
#include "platform/net/url.h"
#include "support/net/certificate.h"
#include "support/net/scripted_server.h"
#include "support/scene/scene_driver.h"

namespace gorvex::test {
namespace {

class Net : public testing::Test {
protected:
    void Finish(Transfer& transfer) {
        driver.RunUntil([&] { return transfer.isDone(); }, 100);
    }

    // The body, or "error".
    std::string Fetch(HttpOptions options) {
        HttpRequest request(std::move(options));
        Finish(request);
        return request.hasError() ? "error" : request.text();
    }

    BundlePtr LoadBundle(const std::string& url, int version) {
        BundleRequest request(url, version);
        Finish(request);
        // A bundle must be present exactly when there is no error; callers rely on null meaning
        // failure.
        EXPECT_EQ(request.hasError(), !request.bundle());
        return request.bundle();
    }

    SceneDriver driver;
    ScriptedServer server;
};

TEST_F(Net, PostsFormsAndBytes) {
    server.SetAnswer({.body = "答え"});
    // The value holds form separators, a non-ASCII character and a newline, so it arrives intact
    // only if it is escaped.
    EXPECT_EQ(Fetch({.url = server.url(), .post = HttpBody::Form({{"request", "a+b&c=名\n"}})}), "答え");
    Fetch({.url = server.url(), .post = HttpBody{"application/octet-stream", {0, 255, 0}}});
    Fetch({.url = server.url(), .post = HttpBody{"application/octet-stream", {}}});

    EXPECT_EQ(server.received().at(0).lines, "a+b&c=名\n");
    // The explicit length keeps the zero bytes; without it the string would end at the first one
    // and be empty.
    EXPECT_EQ(server.received().at(1).body, std::string("\0\xFF\0", 3));
    EXPECT_EQ(server.received().at(2).body, "");
    EXPECT_EQ(Transfer::countUnderWay(), 0U);
}

TEST_F(Net, FailsOnBadAnswers) {
    server.SetAnswer({.body = "plain"}, "/plain");
    const ScriptedServer::Answer answers[] = {
        {.body = "no", .status = 404},
        {.body = "half", .isCutShort = true},
        {.body = std::string(101, 'x')},
        {.status = 302, .location = server.url() + "/plain"},
    };
    for (const auto& answer : answers) {
        server.SetAnswer(answer);
        // With the limit at 100, the body of 101 bytes is one too long.
        EXPECT_EQ(Fetch({.url = server.url(), .maxSize = 100}), "error") << answer.body;
    }
    EXPECT_EQ(Fetch({.url = ScriptedServer::RefusingUrl()}), "error");
}

TEST_F(Net, KeepsPlainHttpOnLoopback) {
    for (const char* url : {"http://127.8.0.1:80/a", "http://LocalHost/", "http://[::1]/", "https://a.example/"}) {
        EXPECT_TRUE(Url::Parse(url).value().isAllowed()) << url;
    }
    // Two of these only look like loopback: in one the address is the start of a longer host name,
    // in the other it is the user part before the @.
    for (const char* url : {"http://a.example/", "http://127.0.0.1.a.example/", "http://127.0.0.1@a.example/",
                            "file:///etc/passwd", "/time"}) {
        HttpRequest request({.url = url});
        // Checked without a single step, so a forbidden address has to fail during construction.
        EXPECT_TRUE(request.isDone() && request.hasError()) << url;
    }
}

TEST_F(Net, VerifiesHttpsAlsoAfterARedirect) {
    const TempFolder folder;
    WriteCertificate(folder.path() / "server.pem");
    ScriptedServer secure(folder.path() / "server.pem");
    secure.SetAnswer({.body = "secret"});
    server.SetAnswer({.status = 302, .location = secure.url()});
    // The certificate is not trusted yet, so both the direct request and the redirected one must
    // fail.
    EXPECT_EQ(Fetch({.url = secure.url()}), "error");
    EXPECT_EQ(Fetch({.url = server.url()}), "error");

    driver.device.options.caFile = folder.path() / "server.pem";
    driver.Restart();
    EXPECT_EQ(Fetch({.url = secure.url()}), "secret");
    EXPECT_EQ(Fetch({.url = server.url()}), "secret");
    // Same server and trusted certificate, but a host name the certificate does not cover.
    EXPECT_EQ(Fetch({.url = Text::Replace(secure.url(), "127.0.0.1", "localhost")}), "error") << "another's name";
}

TEST_F(Net, GivesUpOnTheGameClock) {
    driver.waitsForTransfers = false;
    server.SetAnswer({.stalls = true});
    BundleRequest request(server.url(), 1);
    driver.Run(59.9);
    EXPECT_FALSE(request.isDone());
    // The two runs total 60.1 seconds, which brackets the limit between 59.9 and 60.1.
    driver.Run(0.2);
    EXPECT_TRUE(request.isDone() && request.isTimedOut() && request.hasError());
}

TEST_F(Net, CachesBundlesByPathAndVersion) {
    const std::string url = server.url() + "/a.zip";
    server.SetAnswer({.body = MakeZip({{"../../sheet.png", MakePng(4, 2)}})});
    EXPECT_EQ(LoadBundle(url, 1)->LoadAsset("../../sheet")->pixels().width, 4);
    // Nothing answers at this address, so the bundle can only come from the cache.
    EXPECT_TRUE(LoadBundle(ScriptedServer::RefusingUrl() + "/a.zip", 1)) << "the port does not count";
    EXPECT_FALSE(BundleCache::IsVersionCached("https://a.example/a.zip", 1));

    Files::WriteText(BundleCache::PathOf(url, 1), "damaged");
    EXPECT_TRUE(LoadBundle(url, 1));
    EXPECT_TRUE(LoadBundle(url, 2));
    // One request each for the first load, the damaged file and version 2; the load from the
    // refusing address adds none.
    EXPECT_EQ(server.received().size(), 3U);
    // Storing version 2 has removed version 1 from the folder.
    EXPECT_THAT(Files::List(BundleCache::PathOf(url, 2).parent_path()),
                testing::ElementsAre(BundleCache::PathOf(url, 2)));
}

TEST_F(Net, CachesNothingButSoundPictures) {
    const std::string picture = MakePng(64, 64);
    const std::string sound = MakeZip({{"a.png", picture}});
    const std::pair<const char*, std::string> cases[] = {
        {"no archive", "<html>"},
        {"half an archive", sound.substr(0, sound.size() / 2)},
        {"a script", MakeZip({{"a.png", picture}, {"run.sh", "true"}})},
        {"half a picture", MakeZip({{"a.png", picture.substr(0, picture.size() - 30)}})},
        {"too wide", MakeZip({{"a.png", MakePng(4097, 1)}})},
        {"too many bytes", MakeZip({{"a.png", picture + std::string(Bundle::maxSize, 0)}})},
    };
    // All cases share one address and version, so a bad bundle left in the cache would also show
    // up in the next case.
    for (const auto& [why, body] : cases) {
        server.SetAnswer({.body = body});
        EXPECT_FALSE(LoadBundle(server.url(), 1)) << why;
        EXPECT_FALSE(BundleCache::IsVersionCached(server.url(), 1)) << why;
    }
}

}  // namespace
}  // namespace gorvex::test
