// https: the exchange inside TLS, certificate checks, redirects across schemes,
// and the ways a TLS connection can end badly.
#include <winsock2.h>

#include <memory>
#include <thread>
#include <utility>

#include "net/login_cookies.h"
#include "net/tests/site_fixture.h"
#include "tests/support/test_certificates.h"

using namespace talvik;
using namespace talvik::net;
using namespace talvik::net::testing;
using talvik::testsupport::HttpsSiteArgs;
using talvik::testsupport::TestCertificateFile;

namespace {

std::shared_ptr<const TTrustedRoots> Roots(const std::string& file) {
  std::wstring problem;
  auto roots = TTrustedRoots::FromPemFile(TestCertificateFile(file), problem);
  EXPECT_TRUE(roots) << Utf8(problem);
  return roots;
}

std::string Body(TIdHTTP& http, const std::wstring& url) {
  TMemoryStream stream;
  http.Get(url, stream);
  return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

class HttpsTest : public ::testing::Test {
protected:
  SampleSite Site{HttpsSiteArgs()};
  TIdHTTP Http;
  HttpsTest() { Http.SetTrustedRoots(Roots("ca.pem")); }
  std::wstring Url(const std::string& path) { return Site.WUrl(path); }
};

TEST_F(HttpsTest, AlbumComesOverOneSessionWithThePlainRequestBytes) {
  SampleSite plain({"--album", "a:3:2:40000"});
  Site.Album("a", 3, 2, 40000);
  const std::string list = WideToUtf8(Http.Get(Url("/album/a")));
  EXPECT_NE(list.find(Site.Url("/photo/a-1.jpg")), std::string::npos) << list;
  for (int k = 1; k <= 3; ++k) {
    const std::string path = "/photo/a-" + std::to_string(k) + ".jpg";
    TIdHTTP plainHttp;
    const std::string overTls = Body(Http, Url(path));
    EXPECT_EQ(overTls.size(), 40000u);
    EXPECT_EQ(overTls, Body(plainHttp, plain.WUrl(path))) << path;
  }
  const auto requests = Site.Requests();
  ASSERT_EQ(requests.size(), 4u);
  for (const auto& r : requests) EXPECT_EQ(r.connection, requests[0].connection) << "a second handshake";
  EXPECT_EQ(Site.ServerNames(), std::vector<std::string>{"localhost"});
  EXPECT_EQ(requests[1].raw,
            "GET /photo/a-1.jpg HTTP/1.1\r\n"
            "Host: localhost:" + std::to_string(Site.Port()) + "\r\n"
            "Accept: text/html, */*\r\n"
            "Accept-Encoding: identity\r\n"
            "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
            "\r\n");
}

TEST(HttpsCertificates, EachFaultIsOneClearErrorBeforeAnyRequest) {
  struct Case {
    const char* certificate;
    const char* roots;  // nullptr: the system's alone
    const char* expected;
  } cases[] = {
      {"site.pem", nullptr, "The certificate of localhost is not trusted: it was not issued by a trusted authority."},
      {"site.pem", "other-ca.pem", "The certificate of localhost is not trusted: it was not issued by a trusted authority."},
      {"expired.pem", "ca.pem", "The certificate of localhost is not trusted: it has expired or is not valid yet."},
      {"otherhost.pem", "ca.pem", "The certificate of localhost is not trusted: it was issued for another host name."},
      {"site.pem", "bundle.pem", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.certificate) + " trusting " + (c.roots ? c.roots : "the system"));
    SampleSite site(HttpsSiteArgs(c.certificate));
    TIdHTTP http;
    if (c.roots) http.SetTrustedRoots(Roots(c.roots));
    std::string error;
    try {
      http.Get(site.WUrl("/"));
    } catch (const EIdTlsError& e) {
      error = Utf8(e.Message());
    } catch (const EIdSocketError& e) {
      error = Utf8(e.Message());
    }
    EXPECT_EQ(error, c.expected);
    EXPECT_EQ(site.Requests().size(), *c.expected ? 0u : 1u);
  }
}

// A server on loopback that sends these bytes to whoever connects and then stays silent.
class SilentServer {
public:
  static constexpr const char* kReset = "(reset)";
  explicit SilentServer(std::string greeting) : FGreeting(std::move(greeting)) {
    FListener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(FListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(FListener, 4);
    int size = sizeof address;
    getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &size);
    FPort = ntohs(address.sin_port);
    FThread = std::thread([this] {
      FClient = accept(FListener, nullptr, nullptr);
      if (FClient != INVALID_SOCKET && FGreeting == kReset) {
        // Takes the client's hello and resets the connection.
        char hello[4096];
        recv(FClient, hello, sizeof hello, 0);
        linger abrupt{1, 0};
        setsockopt(FClient, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abrupt), sizeof abrupt);
        closesocket(FClient);
        FClient = INVALID_SOCKET;
      } else if (FClient != INVALID_SOCKET && !FGreeting.empty()) {
        send(FClient, FGreeting.data(), int(FGreeting.size()), 0);
      }
    });
  }
  ~SilentServer() {
    closesocket(FListener);
    FThread.join();
    if (FClient != INVALID_SOCKET) closesocket(FClient);
  }
  std::wstring Url() const { return L"https://127.0.0.1:" + std::to_wstring(FPort) + L"/"; }

private:
  std::string FGreeting;
  SOCKET FListener = INVALID_SOCKET, FClient = INVALID_SOCKET;
  int FPort = 0;
  std::thread FThread;
};

TEST(HttpsHandshake, FailuresNameTheHostAndTheReason) {
  struct Case {
    std::string greeting;
    std::string expected;
  } cases[] = {
      // A plain-http server that answers before it is asked.
      {"HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n",
       "TLS handshake with 127.0.0.1 failed: the server's answer is not valid TLS"},
      // A server that never says a word: the timeout ends the wait.
      {"", "TLS handshake with 127.0.0.1 failed: Read timed out: the server sent nothing for 0.7 seconds."},
      // A socket error keeps to the one line.
      {SilentServer::kReset, "TLS handshake with 127.0.0.1 failed: Socket Error # 10054 Connection reset by peer."},
  };
  for (const auto& c : cases) {
    SilentServer server(c.greeting);
    TIdHTTP http;
    http.SetReadTimeout(700);
    std::string error = "no error";
    try {
      http.Get(server.Url());
    } catch (const EIdReadTimeout& e) {
      error = Utf8(e.Message());
    } catch (const EIdTlsError& e) {
      error = Utf8(e.Message());
    } catch (const EIdSocketError& e) {
      error = Utf8(e.Message());
    }
    EXPECT_EQ(error, c.expected);
  }
}

TEST_F(HttpsTest, CloseInTheMiddleOfARecordIsABrokenReply) {
  // Without a length the body runs to the close, so only TLS can tell the cut.
  SiteReply cut = SiteReply::Ok(std::string(5000, 'x'));
  cut.framing = "close";
  cut.cutRecord = true;
  Site.Route("/cut", cut);
  SiteReply whole = SiteReply::Ok(std::string(5000, 'y'));
  whole.framing = "close";
  Site.Route("/whole", whole);
  EXPECT_EQ(Body(Http, Url("/whole")), std::string(5000, 'y'));
  std::string error = "no error";
  try {
    Body(Http, Url("/cut"));
  } catch (const EIdBrokenReply& e) {
    error = Utf8(e.Message());
  }
  EXPECT_EQ(error, "The connection to localhost closed in the middle of a TLS record.");
}

TEST_F(HttpsTest, AbortedReplyIsNeverWholePlainOrInsideTls) {
  SampleSite plain;
  SiteReply slow = SiteReply::Ok("the whole body", "image/jpeg");
  slow.framing = "close";  // only the close ends it
  slow.bodyDelay = 20;
  for (SampleSite* site : {&plain, &Site}) {
    SCOPED_TRACE(site->Url("/slow"));
    site->Route("/slow", slow);
    TIdHTTP http;
    http.SetTrustedRoots(Roots("ca.pem"));
    http.EnableAbort();
    std::thread aborter([&http] {
      Sleep(500);
      http.Abort();
    });
    EXPECT_THROW(Body(http, site->WUrl("/slow")), EIdSocketError);
    aborter.join();
    EXPECT_THROW(http.Get(site->WUrl("/")), EIdSocketError);  // and nothing after
  }
}

TEST_F(HttpsTest, RedirectsCrossBetweenSchemesEachWay) {
  SampleSite plain({"--name", "localhost"});
  plain.Route("/start", SiteReply::Redirect(302, Site.Url("/secure")));
  Site.Route("/secure", SiteReply::Redirect(301, plain.Url("/back")));
  plain.Route("/back", SiteReply::Ok("arrived"));
  EXPECT_EQ(Utf8(Http.Get(plain.WUrl("/start"))), "arrived");
  ASSERT_EQ(Site.Requests().size(), 1u);
  EXPECT_EQ(Site.Requests()[0].Target(), "/secure");
  const auto back = plain.Requests();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_NE(back[0].connection, back[1].connection);
  EXPECT_EQ(back[1].Target(), "/back");
}

TEST_F(HttpsTest, SecureCookiesAndHttpsReferersStayOffPlainHttp) {
  SampleSite plain({"--name", "localhost"});
  Site.Route("/login", SiteReply::Ok("in").Header("Set-Cookie", "token=s1; Secure").Header("Set-Cookie", "lang=fi"));
  Http.Get(Url("/login"));
  Http.SetReferer(Url("/album/x"));
  Http.Get(Url("/next"));
  Http.Get(plain.WUrl("/plain"));
  const std::string secureRequest = Site.Requests().back().raw;
  EXPECT_NE(secureRequest.find("Cookie: token=s1; lang=fi\r\n"), std::string::npos) << secureRequest;
  EXPECT_NE(secureRequest.find("Referer: " + Site.Url("/album/x") + "\r\n"), std::string::npos) << secureRequest;
  const std::string plainRequest = plain.Requests().back().raw;
  EXPECT_NE(plainRequest.find("Cookie: lang=fi\r\n"), std::string::npos) << plainRequest;
  EXPECT_EQ(plainRequest.find("token"), std::string::npos) << plainRequest;
  EXPECT_EQ(plainRequest.find("Referer"), std::string::npos) << plainRequest;
}

TEST_F(HttpsTest, LoginFromAnHttpsPageStaysOffPlainHttp) {
  SampleSite plain({"--name", "localhost"});
  const std::wstring plainUrl = L"http://localhost:" + std::to_wstring(plain.Port());
  Site.Route("/to-plain", SiteReply::Redirect(302, WideToUtf8(plainUrl) + "/landing"));
  Site.Album("a", 1, 1, 100);
  Http.SetLoginCookies(LoginCookiesFor(L"sid=1", Url("/album/a")));
  Http.Get(Url("/album/a"));
  Http.Get(Url("/to-plain"));
  Http.Get(plainUrl + L"/pic/1.jpg");
  const auto secure = Site.Requests();
  ASSERT_EQ(secure.size(), 2u);
  for (const auto& r : secure) EXPECT_NE(r.raw.find("\r\nCookie: sid=1\r\n"), std::string::npos) << r.raw;
  const auto requests = plain.Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& r : requests) EXPECT_EQ(r.raw.find("Cookie"), std::string::npos) << r.raw;
}

TEST(TrustedRoots, PemFilesThatHoldNoUsableCertificateAreRefused) {
  const std::string begin = "-----BEGIN CERTIFICATE-----\n", end = "-----END CERTIFICATE-----\n";
  struct Case {
    std::string text, problem;
  } cases[] = {
      {"", "holds no certificate"},
      {"-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n", "holds no certificate"},
      {begin + "AAAA\n", "certificate 1 has no end line"},
      {begin + "bm90IGEgY2VydGlmaWNhdGU=\n" + end, "certificate 1 is damaged"},
  };
  for (const auto& c : cases) {
    std::wstring problem;
    EXPECT_FALSE(TTrustedRoots::FromPem(c.text, problem)) << c.text;
    EXPECT_EQ(Utf8(problem), c.problem) << c.text;
  }
  std::wstring problem;
  auto bundle = TTrustedRoots::FromPemFile(TestCertificateFile("bundle.pem"), problem);
  ASSERT_TRUE(bundle) << Utf8(problem);
  EXPECT_EQ(bundle->Count(), 2);
  EXPECT_FALSE(TTrustedRoots::FromPemFile(TestCertificateFile("missing.pem"), problem));
  EXPECT_NE(problem.find(L"missing.pem"), std::wstring::npos) << Utf8(problem);
}

}  // namespace
