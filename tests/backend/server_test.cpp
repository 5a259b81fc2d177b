/*
 * Starts real servers and talks to them over HTTP, HTTPS and one raw socket. The tests set the
 * fixture's options first and then construct a Server, whose constructor throws if the options or
 * the port will not do. They check status codes, bodies and in one case the stored records, to pin
 * down which paths are served, which bodies are refused, what a stop does to open connections and
 * which addresses the server listens on and hands out.
 */
#include "backend/server.h"

#include <arpa/inet.h>

#include <csignal>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "backend_fixture.h"
#include "support/net/certificate.h"

namespace gorvex::backend {
namespace {

constexpr const char* FORM = "application/x-www-form-urlencoded";

using Http = BackendTest;

TEST_F(Http, ServesFilesAndNothingBesideThem) {
    WriteAsset("web/help.html", "help");
    WriteAsset("web/style.css", "style");
    WriteAsset("bundles/banner_tea.zip", "tea");
    WriteAsset("secret.html", "secret");
    const Server server(options);
    httplib::Client client(server.url());

    // The address is not the file path: /help/ reads from web/, and /banners/tea.zip is
    // bundles/banner_tea.zip.
    const std::pair<std::string, std::string> served[] = {
        {"/time", "2026-01-01 03:00:00"},
        {"/AssetBundles/v300/a_android.zip?ver=1", "set a"},
        {"/dev/AssetBundles/v300/a_ios.zip?ver=1", "set a"},
        {"/help/help.html", "help"},
        {"/help/style.css", "style"},
        {"/banners/tea.zip", "tea"},
    };
    // Asks for two overlapping ranges but expects the plain whole body; a multipart answer would
    // wrap it in boundaries and headers.
    for (const auto& [path, body] : served) EXPECT_EQ(client.Get(path, {{"Range", "bytes=0-,0-"}})->body, body);

    // secret.html does exist, beside web/, so a path that climbs out of /help/ would find it;
    // %2e%2e%2f decodes to "../". %00 decodes to a zero byte, at which a C string would end as
    // "/help.html".
    const std::string refused[] = {"/",
                                   "/../secret.html",
                                   "/help/%2e%2e%2fsecret.html",
                                   "/help.html%00.html",
                                   "/AssetBundles/v300/b_android.zip",
                                   "/" + std::string(8000, 'a')};
    for (const std::string& path : refused) {
        EXPECT_EQ(client.Get(path)->status, 404) << path;
        EXPECT_EQ(client.Post(path)->status, 404) << path;
    }
    EXPECT_EQ(client.Delete("/gorvex.php")->status, 405);
}

TEST_F(Http, TakesALongLogButNoOversizedBody) {
    // The server hangs up on a body that it refuses, which the client may still be sending.
    std::signal(SIGPIPE, SIG_IGN);
    Server server(options);
    httplib::Client client(server.url());
    const std::string line(100'000, 'x');
    const std::string form = FormOf("@APPVER,3.1.0\n@USERID,ann\n@PLAY_LOG,1\n" + line + "\n@EOF");
    // Apart from its size this is a valid form with the same log line, so had it been accepted,
    // the line would be stored a second time.
    const std::string oversized = form + "&padding=" + std::string(MAX_BODY_SIZE, 'x');

    EXPECT_EQ(client.Post("/gorvex.php", form, FORM)->status, 200);
    // The refusal may not reach a client that has not read it before the hang-up.
    if (const auto refusal = client.Post("/gorvex.php", oversized, FORM)) EXPECT_EQ(refusal->status, 413);
    // Compressed, the repeated padding shrinks to far less than MAX_BODY_SIZE, so the refusal has
    // to rest on the encoding, with 415, and not on the size.
    client.set_compress(true);
    if (const auto refusal = client.Post("/gorvex.php", oversized, FORM)) EXPECT_EQ(refusal->status, 415);
    EXPECT_EQ(server.service().Inspect([](Records& records) { return records.PlayLogOf("ann"); }), Lines{line});
}

TEST_F(Http, HangsUpOnASilentConnectionWhenItStops) {
    std::optional<Server> server(options);
    const sockaddr_in address = {
        .sin_family = AF_INET, .sin_port = htons(server->port()), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(silent, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Answered while the other connection is open and has sent nothing, so an idle client does not
    // hold up the rest.
    EXPECT_EQ(httplib::Client(server->url()).Get("/time")->status, 200);

    options.port = server->port();
    EXPECT_THROW(Server{options}, std::runtime_error) << "the port is taken";
    server.reset();
    char byte = 0;
    // 0 means that the server closed the connection in order. If it had stayed open, this read
    // would block.
    EXPECT_EQ(read(silent, &byte, 1), 0);
    close(silent);
    // The same port must be free again at once, even if connections that the old server closed
    // linger in TIME_WAIT.
    EXPECT_NO_THROW(Server{options});
}

TEST_F(Http, LeavesLoopbackOnlyWithACertificate) {
    options.address = "0.0.0.0";
    EXPECT_THROW(Server{options}, std::runtime_error);
    // One PEM file serves as both certificate and key. It does not exist yet, so naming it is not
    // enough.
    options.certificate = options.key = folder.path() / "server.pem";
    EXPECT_THROW(Server{options}, std::runtime_error);

    test::WriteCertificate(options.certificate);
    const Server server(options);
    httplib::SSLClient client("127.0.0.1", server.port());
    // The client verifies the server against this very certificate, so it must be valid for
    // 127.0.0.1.
    client.set_ca_cert_path(options.certificate);
    const auto time = client.Get("/time");
    ASSERT_TRUE(time) << time.error();
    EXPECT_EQ(time->body, "2026-01-01 03:00:00");
}

// A client may name any host, and the addresses must not lead the next player there.
TEST_F(Http, BuildsAdAddressesFromItsOwnBaseAndNeverFromTheRequest) {
    const std::string pem = (folder.path() / "server.pem").string();
    test::WriteCertificate(pem);
    struct Case {
        const char* why;
        std::string address;
        std::string url;
        std::string certificate;
        std::string base;  // with {} for the port
    };
    const Case cases[] = {
        {.why = "where it listens", .address = "127.0.0.1", .base = "http://127.0.0.1:{}"},
        {.why = "as configured",
         .address = "127.0.0.1",
         .url = "https://play.example/",
         .base = "https://play.example"},
        {.why = "on every address", .address = "0.0.0.0", .certificate = pem, .base = "https://127.0.0.1:{}"},
    };
    std::string query;
    nlohmann::json::to_msgpack({{"app_code", "gorvexprime"}, {"ad_type", "orvane"}}, query);
    for (const Case& test : cases) {
        options.address = test.address;
        options.url = test.url;
        // Assigned in each case, so that no certificate is carried over from the case before.
        options.certificate = options.key = test.certificate;
        const Server server(options);
        httplib::Client client(
            fmt::format("{}://127.0.0.1:{}", test.certificate.empty() ? "http" : "https", server.port()));
        client.set_ca_cert_path(test.certificate);
        const auto answer = client.Post("/ads/production/index.php/get_adnetwork", {{"Host", "evil.example:666"}},
                                        query, "application/msgpack");
        ASSERT_TRUE(answer) << test.why << ": " << answer.error();
        const nlohmann::json ad =
            nlohmann::json::from_msgpack(answer->body).at("adnetwork").at(0).at("orvane_ads").at(0);
        // The pattern is known only at run time, hence fmt::runtime. A base without {} ignores the
        // port and stays as it is.
        const std::string base = fmt::format(fmt::runtime(test.base), server.port());
        EXPECT_EQ(ad.at("image_url"), base + "/banners/gallery.zip") << test.why;
        EXPECT_EQ(ad.at("click_url"), base + "/sample_ad.html") << test.why;
    }
}

}  // namespace
}  // namespace gorvex::backend
