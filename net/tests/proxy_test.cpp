// Requests through a proxy, the CONNECT tunnel, and clients that share a cookie store.
#include <windows.h>

#include "net/connection.h"
#include "net/http_reply.h"
#include "net/login_cookies.h"
#include "net/proxy.h"
#include "net/tests/site_fixture.h"
#include "tests/support/sample_proxy.h"
#include "tests/support/test_certificates.h"

using namespace talvik;
using namespace talvik::net;
using namespace talvik::net::testing;
using talvik::testsupport::HttpsSiteArgs;
using talvik::testsupport::SampleProxy;
using talvik::testsupport::TestCertificateFile;

namespace {

const std::string kTail =
    "Accept: text/html, */*\r\n"
    "Accept-Encoding: identity\r\n"
    "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n";
const std::string kLogin = "Proxy-Authorization: Basic dTpwIHc=\r\n";  // "u:p w"

std::wstring FailureOfGet(TIdHTTP& http, const std::wstring& url) {
  try {
    http.Get(url);
  } catch (const Exception& e) {
    return e.Message();
  }
  return L"no error";
}

TProxy Proxy(const std::wstring& url) {
  TProxy proxy;
  std::wstring reason;
  EXPECT_TRUE(ParseProxyUrl(url, proxy, reason)) << Utf8(reason);
  return proxy;
}

TEST(ProxyUrl, Parsed) {
  struct Case {
    std::wstring text, host;
    int port;
    std::wstring user, password;
  } cases[] = {
      {L"http://proxy.example:3128", L"proxy.example", 3128, L"", L""},
      {L"HTTP://10.0.0.1:8080/", L"10.0.0.1", 8080, L"", L""},
      {L"127.0.0.1:1", L"127.0.0.1", 1, L"", L""},
      {L"http://user:secret@proxy:80", L"proxy", 80, L"user", L"secret"},
      {L"http://me%40home:p%3Aw%20d@proxy:80", L"proxy", 80, L"me@home", L"p:w d"},
      {L"http://me@proxy:80", L"proxy", 80, L"me", L""},
  };
  for (const auto& c : cases) {
    TProxy p = Proxy(c.text);
    EXPECT_EQ(p.Host, c.host) << Utf8(c.text);
    EXPECT_EQ(p.Port, c.port) << Utf8(c.text);
    EXPECT_EQ(p.User, c.user) << Utf8(c.text);
    EXPECT_EQ(p.Password, c.password) << Utf8(c.text);
  }
  for (const wchar_t* bad : {L"", L"proxy", L"http://proxy", L"http://proxy:", L"http://proxy:0", L"proxy:65536",
                             L"http://proxy:80/path", L"https://proxy:443", L"socks5://proxy:1080", L":80",
                             L"http://u:%zz@proxy:80"}) {
    TProxy p;
    std::wstring reason;
    EXPECT_FALSE(ParseProxyUrl(bad, p, reason)) << Utf8(bad);
    EXPECT_FALSE(reason.empty()) << Utf8(bad);
  }
}

class ProxyTest : public SiteTest {
protected:
  SampleProxy Proxied{"u:p w"};
};

TEST_F(ProxyTest, MessagesNameTheProxyAndNeverItsPassword) {
  for (const wchar_t* bad : {L"http://alice:s3cret@proxy", L"https://alice:s3cret@proxy:443",
                             L"http://alice:s3cr%zzet@proxy:80", L"http://alice:s3cret@pro\x01xy:80"}) {
    TProxy p;
    std::wstring reason;
    EXPECT_FALSE(ParseProxyUrl(bad, p, reason)) << Utf8(bad);
    EXPECT_EQ(reason.find(L"s3cret"), std::wstring::npos) << Utf8(reason);
    EXPECT_NE(reason.find(L"alice:***@"), std::wstring::npos) << Utf8(reason);
  }

  SampleProxy guarded{"alice:s3cret"};
  // A "proxy" that takes the request for a tunnel and closes without a word.
  SampleSite dropper;
  const std::string tunnelTarget = "127.0.0.1:" + std::to_string(Site.Port());
  dropper.Route(tunnelTarget, SiteReply::Raw(""));
  const std::wstring secure = L"https://" + std::wstring(tunnelTarget.begin(), tunnelTarget.end()) + L"/";
  const int unused = SampleSite::UnusedPort();
  auto at = [](int port) { return L"127.0.0.1:" + std::to_wstring(port); };
  struct Case {
    std::wstring proxy, url, expected;
  } cases[] = {
      {L"http://alice:s3cret@" + at(unused), Url("/"),
       L"Proxy " + at(unused) + L": Socket Error # 10061\r\nConnection refused."},
      {L"http://alice:wrong@" + at(guarded.Port()), Url("/"), L"Proxy refused: 407 Proxy Authentication Required"},
      {L"http://alice:wrong@" + at(guarded.Port()), secure, L"Proxy refused: 407 Proxy Authentication Required"},
      {L"http://alice:s3cret@" + at(dropper.Port()), secure,
       L"Proxy " + at(dropper.Port()) + L": Connection Closed Gracefully."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.proxy + L" for " + c.url));
    TIdHTTP http;
    http.SetProxy(Proxy(c.proxy));
    const std::wstring message = [&]() -> std::wstring {
      try {
        http.Get(c.url);
      } catch (const Exception& e) {
        return e.Message();
      }
      return L"no error";
    }();
    EXPECT_EQ(message, c.expected);
  }
}

TEST_F(ProxyTest, PlainHttpGoesToTheProxyInAbsoluteFormWithTheLogin) {
  Http.SetProxy(Proxy(Proxied.Url(L"u:p%20w")));
  Http.Get(Url("/album/sample?curpage=0#photos"));
  Http.Get(L"/album/sample?curpage=1");
  auto heads = Proxied.Requests();
  ASSERT_EQ(heads.size(), 2u);
  const std::string origin = "http://127.0.0.1:" + std::to_string(Site.Port());
  EXPECT_EQ(heads[0], "GET " + origin + "/album/sample?curpage=0 HTTP/1.1\r\n" + HostLine() + kTail + kLogin + "\r\n");
  EXPECT_EQ(heads[1].substr(0, heads[1].find("\r\n")), "GET " + origin + "/album/sample?curpage=1 HTTP/1.1");
  // The site gets the request in its own form, without the proxy's login.
  auto requests = Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Target(), "/album/sample?curpage=0");
  EXPECT_EQ(requests[0].raw.find("Proxy-Authorization"), std::string::npos);
}

TEST_F(ProxyTest, RefusalsAreTheProxysOwn) {
  for (const std::wstring& login : {std::wstring(), std::wstring(L"u:wrong")}) {
    TIdHTTP http;
    http.SetProxy(Proxy(Proxied.Url(login)));
    try {
      http.Get(Url("/"));
      ADD_FAILURE() << "no error with login " << Utf8(login);
    } catch (const EIdHTTPProtocolException& e) {
      EXPECT_EQ(e.Message(), L"Proxy refused: 407 Proxy Authentication Required");
      EXPECT_EQ(e.ErrorCode(), 407);
    }
  }
  EXPECT_TRUE(Requests().empty());

  const int unused = SampleSite::UnusedPort();
  Http.SetProxy(Proxy(L"http://127.0.0.1:" + std::to_wstring(unused)));
  EXPECT_EQ(FailureOf(Url("/")),
            L"Proxy 127.0.0.1:" + std::to_wstring(unused) + L": Socket Error # 10061\r\nConnection refused.");
}

TEST_F(ProxyTest, TunnelCarriesTheExchange) {
  TTcpConnection connection;
  connection.Open("127.0.0.1", Proxied.Port());
  OpenTunnel(connection, Proxy(Proxied.Url(L"u:p%20w")), "127.0.0.1", Site.Port());
  connection.Send("GET /album/sample HTTP/1.1\r\n" + HostLine() + "\r\n");
  EXPECT_EQ(ReadReplyHead(connection).Code, 200);
  const std::string target = "127.0.0.1:" + std::to_string(Site.Port());
  EXPECT_EQ(Proxied.Requests().at(0), "CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n" + kLogin + "\r\n");
  EXPECT_EQ(Targets(), std::vector<std::string>{"/album/sample"});

  struct Refused {
    std::wstring login;
    int port;
    std::wstring message;
  } refusals[] = {
      {L"", Site.Port(), L"Proxy refused: 407 Proxy Authentication Required"},
      {L"u:p%20w", SampleSite::UnusedPort(), L"Proxy refused: 502 Bad Gateway"},
  };
  for (const auto& r : refusals) {
    TTcpConnection refused;
    refused.Open("127.0.0.1", Proxied.Port());
    try {
      OpenTunnel(refused, Proxy(Proxied.Url(r.login)), "127.0.0.1", r.port);
      ADD_FAILURE() << "no refusal";
    } catch (const EIdHTTPProtocolException& e) {
      EXPECT_EQ(e.Message(), r.message);
    }
    EXPECT_FALSE(refused.IsOpen());
  }
}

TEST_F(ProxyTest, HttpsGoesThroughOneTunnelWithTheProxysLogin) {
  SampleSite secure(HttpsSiteArgs());
  std::wstring problem;
  Http.SetTrustedRoots(TTrustedRoots::FromPemFile(TestCertificateFile("ca.pem"), problem));
  Http.SetProxy(Proxy(Proxied.Url(L"u:p%20w")));
  EXPECT_NE(Http.Get(secure.WUrl("/album/sample")).find(L"photo"), std::wstring::npos);
  Http.Get(secure.WUrl("/album/sample?curpage=1"));
  const std::string target = "localhost:" + std::to_string(secure.Port());
  EXPECT_EQ(Proxied.Requests(),
            std::vector<std::string>{"CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n" + kLogin + "\r\n"});
  const auto requests = secure.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].raw.substr(0, requests[1].raw.find("\r\n")), "GET /album/sample?curpage=1 HTTP/1.1");
  EXPECT_EQ(requests[0].connection, requests[1].connection);
  EXPECT_EQ(requests[0].raw.find("Proxy-Authorization"), std::string::npos);

  TIdHTTP refused;
  refused.SetProxy(Proxy(Proxied.Url(L"u:wrong")));
  EXPECT_EQ(FailureOfGet(refused, secure.WUrl("/")), L"Proxy refused: 407 Proxy Authentication Required");
}

TEST_F(SiteTest, SiblingClientsShareCookiesAndTakeTheSettings) {
  Http.SetCustomHeader(L"X-Extra", L"e");
  Http.SetLoginCookies(LoginCookiesFor(L"browser=1", Url("/")));
  TIdHTTP sibling;
  sibling.ShareSettingsFrom(Http);
  Site.Route("/login", SiteReply::Ok("in").Header("Set-Cookie", "sid=42; Path=/"));
  sibling.Get(Url("/before"));
  sibling.Get(Url("/login"));
  Http.Get(Url("/after"));
  auto requests = Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_NE(requests[0].raw.find("\r\nCookie: browser=1\r\nX-Extra: e\r\n"), std::string::npos) << requests[0].raw;
  EXPECT_NE(requests[2].raw.find("\r\nCookie: sid=42\r\n"), std::string::npos) << requests[2].raw;
  EXPECT_NE(requests[0].connection, requests[2].connection);
}

}  // namespace
