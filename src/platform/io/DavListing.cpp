/*
 * Turns a WebDAV multistatus answer into a list of entries and finds one of them by the last part
 * of its path. Parse walks the text once without building a tree: opening tags choose which
 * element's text to gather, closing tags store it. Properties pass through a per-propstat holder
 * before they reach their response's entry. Addresses are kept as written, so Find decodes them on
 * each lookup.
 */
#include "platform/io/DavListing.h"

#include "platform/io/Utf8.h"
#include "platform/io/WebAddress.h"

namespace {

std::string_view LocalName(std::string_view tag) {
  std::size_t colon = tag.rfind(':');
  return colon == std::string_view::npos ? tag : tag.substr(colon + 1);
}

// The five named entities and character references; anything else is kept as written.
std::string DecodeText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    std::size_t semi = text.find(';', i);
    // A semicolon further off belongs to later text, so this ampersand stands for itself. The
    // longest reference without leading zeros, "&#x10FFFF;", has its semicolon 9 places on.
    if (semi == std::string_view::npos || semi - i > 10) {
      out += text[i];
      continue;
    }
    std::string_view name = text.substr(i + 1, semi - i - 1);
    unsigned long code = 0;
    bool known = true;
    if (name == "lt")
      code = '<';
    else if (name == "gt")
      code = '>';
    else if (name == "amp")
      code = '&';
    else if (name == "quot")
      code = '"';
    else if (name == "apos")
      code = '\'';
    else if (name.size() > 1 && name[0] == '#') {
      bool hex = name[1] == 'x' || name[1] == 'X';
      std::string_view digits = name.substr(hex ? 2 : 1);
      if (digits.empty()) known = false;
      for (char c : digits) {
        int v = -1;
        if (c >= '0' && c <= '9')
          v = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
          v = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
          v = c - 'A' + 10;
        // Testing before each multiplication keeps code below about 16 times 0x10FFFF, so a long
        // run of digits cannot wrap round to a valid value. The last digit's result is tested
        // after the loop.
        if (v < 0 || code > 0x10FFFF) {
          known = false;
          break;
        }
        code = code * (hex ? 16 : 10) + unsigned(v);
      }
      if (code == 0 || code > 0x10FFFF) known = false;
    } else {
      known = false;
    }
    if (!known) {
      // Only the ampersand is copied, and the scan goes on right behind it, so a reference before
      // the same semicolon is still decoded: "&x&lt;" becomes "&x<".
      out += text[i];
      continue;
    }
    AppendUtf8(out, code);
    // Resuming behind the semicolon means decoded output is never decoded again: "&amp;lt;" gives
    // "&lt;", not "<".
    i = semi;
  }
  return out;
}

std::string Trim(std::string text) {
  std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

// A flat scan of tags and text: the elements of interest hold only text, and
// a propstat whose status is not 200 has its properties dropped.
std::optional<DavListing> DavListing::Parse(std::string_view xml) {
  DavListing listing;
  bool multistatus = false;
  bool inResponse = false, inPropstat = false;
  Entry entry, found;  // found: the properties of the current propstat
  std::string field;   // the element whose text is being read
  std::string text;
  std::string status;
  for (std::size_t i = 0; i < xml.size();) {
    if (xml[i] != '<') {
      std::size_t next = xml.find('<', i);
      if (next == std::string_view::npos) next = xml.size();
      if (!field.empty()) text.append(xml.substr(i, next - i));
      i = next;
      continue;
    }
    // Comments and CDATA come before the search for '>', since either may hold a '>' that would
    // end a tag too early.
    if (xml.compare(i, 4, "<!--") == 0) {
      std::size_t end = xml.find("-->", i + 4);
      if (end == std::string_view::npos) return std::nullopt;
      i = end + 3;
      continue;
    }
    if (xml.compare(i, 9, "<![CDATA[") == 0) {
      std::size_t end = xml.find("]]>", i + 9);
      if (end == std::string_view::npos) return std::nullopt;
      // Kept encoded as text so that DecodeText leaves it alone.
      if (!field.empty())
        for (char c : xml.substr(i + 9, end - i - 9)) text += c == '&' ? std::string("&amp;") : std::string(1, c);
      i = end + 3;
      continue;
    }
    std::size_t close = xml.find('>', i);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view tag = xml.substr(i + 1, close - i - 1);
    i = close + 1;
    // Past this test the tag has at least one character, which tag.back() below relies on.
    if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
    bool ending = tag[0] == '/';
    bool empty = !ending && tag.back() == '/';
    if (ending) tag.remove_prefix(1);
    if (empty) tag.remove_suffix(1);
    std::size_t space = tag.find_first_of(" \t\r\n");
    std::string_view name = LocalName(tag.substr(0, space));

    // A self-closing tag takes both paths: it opens here, then falls through to the end handling.
    // So "<D:getetag/>" ends at once with an empty value.
    if (!ending) {
      if (name == "multistatus")
        multistatus = true;
      else if (name == "response") {
        inResponse = true;
        entry = Entry{};
      } else if (name == "propstat" && inResponse) {
        inPropstat = true;
        // Each propstat starts afresh, so properties or a status from a refused one cannot leak
        // into the next.
        found = Entry{};
        status.clear();
      } else if (name == "collection" && inPropstat) {
        found.collection = true;
      } else if (inResponse &&
                 (name == "href" || name == "status" || name == "getetag" || name == "getcontentlength")) {
        // href and status may stand directly in a response, but the other two count only inside a
        // propstat.
        if ((name != "href" && name != "status") && !inPropstat) continue;
        field = std::string(name);
        text.clear();
        if (!empty) continue;
      } else {
        continue;
      }
      if (!empty) continue;
    }
    // An element ends.
    if (!field.empty() && name == field) {
      // An href inside a propstat is part of some property's value, so it is read and then dropped
      // rather than replacing the entry's own address.
      std::string value = Trim(DecodeText(text));
      if (field == "href" && !inPropstat)
        entry.href = value;
      else if (field == "status")
        status = value;
      else if (field == "getetag")
        found.etag = value;
      else if (field == "getcontentlength") {
        long long n = 0;
        bool ok = !value.empty() && value.size() < 19;
        for (char c : value) {
          if (c < '0' || c > '9') {
            ok = false;
            break;
          }
          n = n * 10 + (c - '0');
        }
        if (ok) found.length = n;
      }
      field.clear();
    } else if (name == "propstat" && inPropstat) {
      inPropstat = false;
      // "HTTP/1.1 200 OK"; a propstat without a status counts as found.
      if (status.empty() || status.find(" 200") != std::string::npos) {
        // Only values that were given are copied, so several successful propstats add up: an etag
        // from the first survives a second that holds just the length.
        if (!found.etag.empty()) entry.etag = found.etag;
        if (found.length) entry.length = found.length;
        if (found.collection) entry.collection = true;
      }
    } else if (name == "response" && inResponse) {
      inResponse = false;
      listing.entries.push_back(entry);
    }
  }
  // A multistatus without responses is valid and gives an empty list, not nothing.
  if (!multistatus) return std::nullopt;
  return listing;
}

// Returns the first match in document order; the pointer holds only while entries is neither
// changed nor destroyed. Trailing slashes are dropped, so "/dav/saves/" is found as "saves". The
// character before the name must be a slash: "/dav/game.sav" matches "game.sav" but not "me.sav".
const DavListing::Entry* DavListing::Find(std::string_view name) const {
  for (const Entry& e : entries) {
    std::string path = WebAddress::Unescape(e.href);
    // An absolute address: only its path counts.
    if (auto full = WebAddress::Parse(path)) path = full->path;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.size() >= name.size() + 1 && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
        path[path.size() - name.size() - 1] == '/')
      return &e;
  }
  return nullptr;
}
