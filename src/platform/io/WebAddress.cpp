/*
 * Splits an address from the outside in: scheme, then everything up to the first '/', '?' or '#',
 * then the user part, host and port within that. Parse gives up at the first part it cannot
 * accept, so a returned address has a host and a port from 1 to 65535. WithoutUser puts the pieces
 * together again, leaving out the credentials and the scheme's usual port.
 */
#include "platform/io/WebAddress.h"

#include <cctype>

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<WebAddress> WebAddress::Parse(const std::string& url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return std::nullopt;
  WebAddress a;
  std::size_t colon = url.find("://");
  if (colon == std::string::npos) return std::nullopt;
  a.scheme = Lower(url.substr(0, colon));
  if (a.scheme != "http" && a.scheme != "https") return std::nullopt;
  std::size_t start = colon + 3;
  std::size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  a.path = end == std::string::npos ? "/" : url.substr(end);
  // A query straight after the host still needs a path: ?q=1 becomes /?q=1. The fragment is then
  // cut off, as it is not part of an HTTP request.
  if (a.path.empty() || a.path[0] != '/') a.path = "/" + a.path;
  if (std::size_t hash = a.path.find('#'); hash != std::string::npos) a.path.resize(hash);

  // The last '@' ends the user part, so u:p@q@host gives the password p@q.
  if (std::size_t at = authority.rfind('@'); at != std::string::npos) {
    std::string info = authority.substr(0, at);
    authority = authority.substr(at + 1);
    std::size_t split = info.find(':');
    a.user = info.substr(0, split);
    if (split != std::string::npos) {
      a.password = info.substr(split + 1);
      a.hasPassword = true;
    }
  }
  std::string port;
  // An IPv6 host has colons of its own, so its port is looked for only after the ']'.
  if (!authority.empty() && authority[0] == '[') {
    std::size_t close = authority.find(']');
    if (close == std::string::npos) return std::nullopt;
    a.host = Lower(authority.substr(0, close + 1));
    std::string rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':') return std::nullopt;
      port = rest.substr(1);
    }
  } else {
    std::size_t split = authority.rfind(':');
    a.host = Lower(authority.substr(0, split));
    if (split != std::string::npos) port = authority.substr(split + 1);
  }
  if (a.host.empty() || a.host.find_first_of("@/") != std::string::npos) return std::nullopt;
  a.port = a.scheme == "https" ? 443 : 80;
  if (!port.empty()) {
    // Five digits at most keep n within 99999, so it cannot overflow before the range check.
    if (port.size() > 5) return std::nullopt;
    int n = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 65535) return std::nullopt;
    a.port = n;
  }
  return a;
}

std::string WebAddress::WithoutUser() const {
  bool usual = (scheme == "https" && port == 443) || (scheme == "http" && port == 80);
  return scheme + "://" + host + (usual ? "" : ":" + std::to_string(port)) + path;
}

std::string WebAddress::Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int hi = 0, lo = 0;
    // Both digits must be there: %41 gives 4 * 16 + 1 = 65, an A, while a broken escape such as %4
    // is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size() && (hi = HexValue(text[i + 1])) >= 0 &&
        (lo = HexValue(text[i + 2])) >= 0) {
      out += char(hi * 16 + lo);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}
