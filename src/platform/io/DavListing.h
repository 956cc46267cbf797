#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The resources a WebDAV server lists in its answer to PROPFIND (a
// "multistatus" XML document): each one's address and, where the server
// gave them, its version tag (ETag) and size. Element names are matched
// without their namespace prefix, which servers choose freely.
struct DavListing {
  struct Entry {
    std::string href;  // as written, percent-encoded
    std::string etag;
    std::optional<long long> length;
    bool collection = false;
  };
  std::vector<Entry> entries;

  // Nothing if the text is not a multistatus document.
  static std::optional<DavListing> Parse(std::string_view xml);
  // The entry whose address ends in "/" + name (percent-decoded), if any.
  const Entry* Find(std::string_view name) const;
};
