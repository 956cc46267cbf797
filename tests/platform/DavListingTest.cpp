// The WebDAV pieces that read what a server writes: folder listings as
// different servers word them, addresses, and which redirects are followed.
#include <gtest/gtest.h>

#include "platform/io/DavListing.h"
#include "platform/io/HttpClient.h"
#include "platform/io/WebAddress.h"

namespace {

// Each listing is parsed and searched for the bare file name, while the server gives a full path:
// /g/Purrvale.nrbf is a match and /g/OldPurrvale.nrbf is not, so the whole last segment has to
// agree.
TEST(DavListing, ReadsTheTagsOfListingsAsEachKindOfServerWritesThem) {
  struct Case {
    const char* server;
    const char* xml;
    // The double quotes are part of the tag, and character entities are decoded first:
    // &quot;9-5f2&quot; is expected as "9-5f2" with its quotes.
    const char* etag;  // of Purrvale.nrbf; null: not listed
  };
  const Case cases[] = {
      {"rclone",
       R"(<?xml version="1.0" encoding="UTF-8"?><D:multistatus xmlns:D="DAV:"><D:response><D:href>/g/</D:href>)"
       R"(<D:propstat><D:prop><D:resourcetype><D:collection xmlns:D="DAV:"/></D:resourcetype></D:prop>)"
       R"(<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response><D:response><D:href>/g/Purrvale.nrbf</D:href>)"
       R"(<D:propstat><D:prop><D:getcontentlength>6</D:getcontentlength><D:getetag>"18f7ab"</D:getetag></D:prop>)"
       R"(<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response></D:multistatus>)",
       "\"18f7ab\""},
      {"mod_dav: other prefixes, the tag in a propstat of its own, escaped quotes",
       R"(<?xml version="1.0" encoding="utf-8"?>)"
       "\n<D:multistatus xmlns:D=\"DAV:\" xmlns:ns0=\"DAV:\">\n<D:response xmlns:lp1=\"DAV:\">\n"
       "<D:href>/dav/g/Purrvale.nrbf</D:href>\n<D:propstat>\n<D:prop>\n<lp1:getetag>&quot;9-5f2&quot;</lp1:getetag>\n"
       "<lp1:getcontentlength>9</lp1:getcontentlength>\n</D:prop>\n<D:status>HTTP/1.1 200 OK</D:status>\n"
       "</D:propstat>\n<D:propstat><D:prop><D:quota/></D:prop><D:status>HTTP/1.1 404 Not Found</D:status>"
       "</D:propstat>\n</D:response>\n</D:multistatus>\n",
       "\"9-5f2\""},
      {"Nextcloud: lower-case prefix, a percent-encoded address",
       R"(<?xml version="1.0"?><d:multistatus xmlns:d="DAV:" xmlns:oc="http://owncloud.org/ns"><d:response>)"
       R"(<d:href>/remote.php/dav/files/me/My%20Games/Purrvale.nrbf</d:href><d:propstat><d:prop>)"
       R"(<d:getetag>&#34;5a1b&#34;</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>)"
       R"(</d:response></d:multistatus>)",
       "\"5a1b\""},
      {"a property the server could not give is no tag",
       R"(<D:multistatus xmlns:D="DAV:"><D:response><D:href>/Purrvale.nrbf</D:href><D:propstat><D:prop>)"
       R"(<D:getetag>"stale"</D:getetag></D:prop><D:status>HTTP/1.1 404 Not Found</D:status></D:propstat>)"
       R"(</D:response></D:multistatus>)",
       ""},
      {"another file whose name only ends the same",
       R"(<D:multistatus xmlns:D="DAV:"><D:response><D:href>/g/OldPurrvale.nrbf</D:href><D:propstat><D:prop>)"
       R"(<D:getetag>"x"</D:getetag></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>)"
       R"(</D:multistatus>)",
       nullptr},
  };
  for (const Case& c : cases) {
    auto listing = DavListing::Parse(c.xml);
    ASSERT_TRUE(listing) << c.server;
    const DavListing::Entry* game = listing->Find("Purrvale.nrbf");
    if (!c.etag) {
      EXPECT_EQ(game, nullptr) << c.server;
      continue;
    }
    ASSERT_NE(game, nullptr) << c.server;
    EXPECT_EQ(game->etag, c.etag) << c.server;
  }
}

TEST(DavListing, RefusesWhatIsNoListing) {
  // A sign-in page is well-formed markup, yet must not pass for the listing of an empty folder;
  // the others are empty, cut off inside a tag or left in an open comment.
  for (const char* text :
       {"", "<html><body>Sign in</body></html>", "<D:multistatus xmlns:D=\"DAV:\"><D:response", "<!-- unterminated"})
    EXPECT_FALSE(DavListing::Parse(text)) << text;
}

TEST(WebAddress, TakesAFolderAddressApart) {
  // The @ in the user name is written %40, so the plain @ marks where the host begins. Scheme and
  // host come out in lower case, while the path keeps its capitals and its %20.
  auto a = WebAddress::Parse("HTTP://tabby%40home@Example.org:8443/dav/My%20Games/");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->scheme, "http");
  EXPECT_EQ(WebAddress::Unescape(a->user), "tabby@home");
  EXPECT_FALSE(a->hasPassword);
  EXPECT_EQ(a->host, "example.org");
  EXPECT_EQ(a->port, 8443);
  EXPECT_EQ(a->WithoutUser(), "http://example.org:8443/dav/My%20Games/");
  // Without a port https gives 443, and the colons inside the brackets are not taken for the start
  // of one.
  EXPECT_EQ(WebAddress::Parse("https://[::1]/x")->port, 443);
  // In turn: a scheme other than http and https, no host, port 0, a port above 65535, a bare space
  // and no scheme.
  for (const char* bad : {"ftp://h/", "http:///x", "http://h:0/", "http://h:99999/", "http://h/a b", "h/x"})
    EXPECT_FALSE(WebAddress::Parse(bad)) << bad;
  EXPECT_EQ(HttpClient::Printable("https://u:secret@h/x"), "https://h/x") << "the password never reaches the log";
}

TEST(WebAddress, RedirectsAreFollowedOnlyToTheSameServer) {
  struct Case {
    const char* to;
    bool followed;
  };
  const Case cases[] = {
      {"http://h:8080/other/", true}, {"https://h/dav/", true},        {"http://evil:8080/dav/", false},
      {"http://h:9090/dav/", false},  {"http://u@h:8080/dav/", false}, {"file:///etc/passwd", false},
      {"/relative", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HttpClient::SameServer("http://h:8080/dav/", c.to), c.followed) << c.to;
  // Moving from http to https is allowed above, but not the reverse, which would send the request
  // unencrypted.
  EXPECT_FALSE(HttpClient::SameServer("https://h/dav/", "http://h/dav/")) << "never down from https";
}

}  // namespace
