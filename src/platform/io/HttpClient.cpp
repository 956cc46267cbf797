/*
 * Compares and prints addresses through WebAddress::Parse, so one that does not parse counts as
 * another server and is left out of the printed text.
 */
#include "platform/io/HttpClient.h"

#include "platform/io/WebAddress.h"

bool HttpClient::SameServer(const std::string& from, const std::string& to) {
  auto a = WebAddress::Parse(from);
  auto b = WebAddress::Parse(to);
  // A target that brings its own user or password is refused even on the same host.
  if (!a || !b || b->hasPassword || !b->user.empty()) return false;
  bool scheme = a->scheme == b->scheme || b->scheme == "https";
  // An upgrade to https may move to https's own port.
  bool port = a->port == b->port || (a->scheme == "http" && b->scheme == "https" && b->port == 443);
  return scheme && port && a->host == b->host;
}

std::string HttpClient::Printable(const std::string& url) {
  auto a = WebAddress::Parse(url);
  return a ? a->WithoutUser() : "(not a web address)";
}
