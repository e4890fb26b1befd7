#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "app/console/console_args.h"
#include "app/console/cookie_file.h"

using namespace talvik::app;

namespace {

TEST(ConsoleArgs, Accepted) {
  struct Case {
    std::vector<std::wstring> args;
    std::wstring album, cookie, cookieFile, out;
  } cases[] = {
      {{L"http://h/al"}, L"http://h/al", L"", L"", L""},
      {{L"--cookie", L"a=1; b=2", L"--out", L"D:\\照片", L"http://h/al"}, L"http://h/al", L"a=1; b=2", L"", L"D:\\照片"},
      {{L"http://h/al", L"--cookie-file", L"c.txt"}, L"http://h/al", L"", L"c.txt", L""},
      {{L"--cookie=x=y", L"--out=o", L"http://h/al"}, L"http://h/al", L"x=y", L"", L"o"},
      {{L"--cookie", L"", L"a"}, L"a", L"", L"", L""},
      {{L"--", L"-album-"}, L"-album-", L"", L"", L""},
  };
  for (const Case& c : cases) {
    TConsoleOptions o = ParseConsoleArgs(c.args);
    EXPECT_FALSE(o.Help);
    EXPECT_EQ(o.Album, c.album);
    EXPECT_EQ(o.Cookie.value_or(L""), c.cookie);
    EXPECT_EQ(o.CookieFile.value_or(L""), c.cookieFile);
    EXPECT_EQ(o.OutDir.value_or(L""), c.out);
  }
  EXPECT_TRUE(ParseConsoleArgs({L"--cookie", L"", L"a"}).Cookie.has_value());
  EXPECT_FALSE(ParseConsoleArgs({L"a"}).Cookie.has_value());
  for (const wchar_t* help : {L"--help", L"-h", L"/?"}) EXPECT_TRUE(ParseConsoleArgs({help}).Help) << help;
}

TEST(ConsoleArgs, Rejected) {
  const std::vector<std::wstring> cases[] = {
      {},
      {L"a", L"b"},
      {L"   "},
      {L"--cookie", L"x", L"--cookie-file", L"f", L"a"},
      {L"--cookie", L"x", L"--cookie", L"y", L"a"},
      {L"--out", L"", L"a"},
      {L"--out"},
      {L"a", L"--cookie"},
      {L"--verbose", L"a"},
      {L"--cookies=x", L"a"},
  };
  for (const auto& args : cases) {
    std::wstring joined;
    for (const auto& a : args) joined += L"[" + a + L"]";
    EXPECT_THROW(ParseConsoleArgs(args), EUsageError) << joined.size();
  }
}

TEST(ConsoleArgs, Timeout) {
  struct Case { std::wstring value; int ms; } cases[] = {
      {L"", 60000},  // not given
      {L"5", 5000},        {L"0", 0},           {L"0.0", 0},     {L"1.5", 1500},  {L".25", 250},
      {L"7.", 7000},       {L"007", 7000},      {L"2073600", 2073600000},
      // Malformed, negative or beyond what a socket can wait: -1 for rejected.
      {L"-1", -1},         {L"abc", -1},        {L"1e3", -1},    {L"1.0001", -1}, {L".", -1},
      {L"2073601", -1},    {L"99999999999999999999", -1},        {L"5s", -1},     {L" 5", -1},
  };
  for (const Case& c : cases) {
    std::vector<std::wstring> args = {L"http://h/al"};
    if (!c.value.empty()) args.push_back(L"--timeout=" + c.value);
    if (c.ms < 0) {
      EXPECT_THROW(ParseConsoleArgs(args), EUsageError) << c.value;
    } else {
      EXPECT_EQ(ParseConsoleArgs(args).TimeoutMs, c.ms) << c.value;
    }
  }
  EXPECT_EQ(ParseConsoleArgs({L"--timeout", L"3", L"a"}).TimeoutMs, 3000);
  EXPECT_THROW(ParseConsoleArgs({L"--timeout", L"3", L"--timeout", L"4", L"a"}), EUsageError);
}

TEST(ConsoleArgs, NetworkOptions) {
  TConsoleOptions plain = ParseConsoleArgs({L"a"});
  EXPECT_FALSE(plain.Net.SkipExisting);
  EXPECT_EQ(plain.Net.Retries, 0);
  EXPECT_EQ(plain.Net.Jobs, 1);
  EXPECT_FALSE(plain.Net.Proxy.Enabled());

  TConsoleOptions all = ParseConsoleArgs({L"--skip-existing", L"--retries", L"5", L"--jobs=16", L"--proxy",
                                          L"http://me:pw@proxy.example:3128", L"a"});
  EXPECT_TRUE(all.Net.SkipExisting);
  EXPECT_EQ(all.Net.Retries, 5);
  EXPECT_EQ(all.Net.Jobs, 16);
  EXPECT_EQ(all.Net.Proxy.Host, L"proxy.example");
  EXPECT_EQ(all.Net.Proxy.Port, 3128);
  EXPECT_EQ(all.Net.Proxy.User, L"me");
  EXPECT_EQ(all.Net.Proxy.Password, L"pw");
  EXPECT_EQ(all.Album, L"a");

  struct Bad { std::vector<std::wstring> args; std::wstring message; } bad[] = {
      {{L"--jobs", L"0", L"a"}, L"--jobs needs a number from 1 to 16, not \"0\""},
      {{L"--jobs=17", L"a"}, L"--jobs needs a number from 1 to 16, not \"17\""},
      {{L"--retries", L"-1", L"a"}, L"--retries needs a number from 0 to 100, not \"-1\""},
      {{L"--retries", L"many", L"a"}, L"--retries needs a number from 0 to 100, not \"many\""},
      {{L"a", L"--jobs"}, L"--jobs needs a value"},
      {{L"--proxy", L"socks5://h:1080", L"a"}, L"--proxy: only an http:// proxy can be used, not \"socks5://h:1080\""},
      {{L"--proxy", L"proxy.example", L"a"},
       L"--proxy: a proxy is given as http://[user:password@]host:port, not \"proxy.example\""},
      // The password never shows, whatever is wrong with the address.
      {{L"--proxy", L"http://alice:s3cret@proxy.example", L"a"},
       L"--proxy: a proxy is given as http://[user:password@]host:port, not \"http://alice:***@proxy.example\""},
      {{L"--proxy=https://alice:s3cret@proxy.example:443", L"a"},
       L"--proxy: only an http:// proxy can be used, not \"https://alice:***@proxy.example:443\""},
      {{L"--proxy", L"http://alice:s3cr%zzet@proxy.example:3128", L"a"},
       L"--proxy: a proxy is given as http://[user:password@]host:port, not \"http://alice:***@proxy.example:3128\""},
  };
  for (const auto& b : bad) {
    try {
      ParseConsoleArgs(b.args);
      ADD_FAILURE() << talvik::WideToUtf8(b.message);
    } catch (const EUsageError& e) {
      EXPECT_EQ(e.Message(), b.message);
    }
  }
}

TEST(CookieFile, AddressHost) {
  EXPECT_EQ(AddressHost(L"http://Www.Talvik.CN/album/1?x"), L"www.talvik.cn");
  EXPECT_EQ(AddressHost(L"http://user:pw@talvik.cn:8080/a"), L"talvik.cn");
  EXPECT_EQ(AddressHost(L"talvik.cn/album#x"), L"talvik.cn");
  EXPECT_EQ(AddressHost(L"http://127.0.0.1:5000"), L"127.0.0.1");
}

std::string Pairs(const std::vector<talvik::net::TCookie>& cookies) {
  std::string out;
  for (const auto& c : cookies) out += (out.empty() ? "" : " ") + c.Name + "=" + c.Value;
  return out;
}

TEST(CookieFile, CookiesForTheAlbumHost) {
  const std::wstring file =
      L"\xFEFF# Netscape HTTP Cookie File\r\n"
      L"# comment\tthat\tlooks\tlike\t0\ta\tline\r\n"
      L"\r\n"
      L".talvik.cn\tTRUE\t/\tFALSE\t0\tsid\tabc123\r\n"
      L"#HttpOnly_.talvik.cn\tTRUE\t/\tFALSE\t4102444800\tauth\tt=1;x\r\n"
      L"www.talvik.cn\tFALSE\t/\tFALSE\t0\thostonly\tw\r\n"
      L"photo.talvik.cn\tFALSE\t/\tFALSE\t0\tother\tp\r\n"
      L"eviltalvik.cn\tTRUE\t/\tFALSE\t0\tevil\te\r\n"
      L"talvik.cn.evil.com\tTRUE\t/\tFALSE\t0\tevil2\te\r\n"
      L".talvik.cn\tTRUE\t/\tFALSE\t1000\told\to\r\n"
      L".talvik.cn\tTRUE\t/\tTRUE\t0\tsecure\ts\r\n"
      L".talvik.cn\tTRUE\t/\n"
      L"TALVIK.CN\tTRUE\t/album\tFALSE\t0\tupper\tu\n"
      L".talvik.cn\tTRUE\t/\tFALSE\tsoon\tbadexpiry\tb\n"
      L".talvik.cn\tTRUE\t/\tFALSE\t0\tempty\t";
  const int64_t now = 1'800'000'000;
  struct Case { std::wstring album; std::string cookies; } cases[] = {
      {L"http://www.talvik.cn/album/1", "sid=abc123 auth=t=1;x hostonly=w secure=s upper=u empty="},
      {L"http://talvik.cn/album/1", "sid=abc123 auth=t=1;x secure=s upper=u empty="},
      {L"http://WWW.TALVIK.CN:8080/a", "sid=abc123 auth=t=1;x hostonly=w secure=s upper=u empty="},
      {L"http://example.com/album", ""},
      {L"http://cn/album", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Pairs(CookiesForAddress(file, c.album, now)), c.cookies) << c.album;
  // Each keeps where it may go.
  struct Attributes { std::string name, domain; bool hostOnly; std::string path; bool secure; int64_t expires; };
  const Attributes attributes[] = {
      {"sid", ".talvik.cn", false, "/", false, 0},
      {"auth", ".talvik.cn", false, "/", false, 4102444800},
      {"hostonly", ".www.talvik.cn", true, "/", false, 0},
      {"secure", ".talvik.cn", false, "/", true, 0},
      {"upper", ".talvik.cn", false, "/album", false, 0},
  };
  const auto cookies = CookiesForAddress(file, L"http://www.talvik.cn/album/1", now);
  for (const auto& a : attributes) {
    auto c = std::find_if(cookies.begin(), cookies.end(), [&](const talvik::net::TCookie& k) { return k.Name == a.name; });
    ASSERT_NE(c, cookies.end()) << a.name;
    EXPECT_EQ(c->Domain, a.domain) << a.name;
    EXPECT_EQ(c->HostOnly, a.hostOnly) << a.name;
    EXPECT_EQ(c->Path, a.path) << a.name;
    EXPECT_EQ(c->Secure, a.secure) << a.name;
    EXPECT_EQ(c->HasExpiry, a.expires != 0) << a.name;
    EXPECT_EQ(c->Expires, a.expires) << a.name;
  }
  // A cookie expiring later than now is still good; the same at an earlier now.
  EXPECT_EQ(Pairs(CookiesForAddress(L"a.cn\tFALSE\t/\tFALSE\t2000\tk\tv\n", L"http://a.cn/", 1999)), "k=v");
  EXPECT_EQ(Pairs(CookiesForAddress(L"a.cn\tFALSE\t/\tFALSE\t2000\tk\tv\n", L"http://a.cn/", 2000)), "");
  EXPECT_EQ(Pairs(CookiesForAddress(L"", L"http://a.cn/", 0)), "");
}

}  // namespace
