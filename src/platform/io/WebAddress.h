#pragma once

#include <optional>
#include <string>

// An http or https address taken apart: scheme://[user[:password]@]host[:port]/path.
// The user and password stay percent-encoded as written.
struct WebAddress {
  std::string scheme;  // "http" or "https", in lower case
  std::string user;
  std::string password;
  bool hasPassword = false;
  std::string host;  // lower case; an IPv6 host keeps its brackets
  int port = 0;      // the scheme's own when none is written
  std::string path;  // from the first '/', query included; "/" when empty

  // Nothing for another scheme, a missing host, a bad port or a space or
  // control character anywhere.
  static std::optional<WebAddress> Parse(const std::string& url);
  // The address with no user or password in it.
  std::string WithoutUser() const;
  // %XX decoded (for the user name).
  static std::string Unescape(const std::string& text);
};
