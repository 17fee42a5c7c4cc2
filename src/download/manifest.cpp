/*
 * Turns manifest text into a ManifestResponse and writes the download events as JSON strings.
 * Parsing has two stages: a SAX handler builds the tree and notes repeated keys, then a reader
 * walks the tree, checks shapes and types, and returns the first problem as an Error. The reader
 * finds repeated keys by the address of an object in that tree, so it must be given the builder's
 * own tree and not a copy. The event functions keep no state: each fills a data object, wraps it
 * with its tag and serialises it.
 */
#include "download/manifest.hpp"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace aul::download {

namespace {

using nlohmann::json;

// Builds the document like the library's own parser, but remembers keys
// that an object holds more than once (the library keeps only the last).
class DocumentBuilder : public nlohmann::json_sax<json> {
 public:
  json root;
  // Keyed by the object's underlying map, not by the json value holding it: a growing array moves
  // its json values, but the map each one owns keeps its address.
  std::map<const json::object_t*, std::set<std::string>> duplicates;
  std::string error;

  // value() returns the address of what it stored, never null, so these handlers let the parser go
  // on; only parse_error stops it.
  bool null() override { return value(nullptr) != nullptr; }
  bool boolean(bool v) override { return value(v) != nullptr; }
  bool number_integer(number_integer_t v) override { return value(v) != nullptr; }
  bool number_unsigned(number_unsigned_t v) override { return value(v) != nullptr; }
  bool number_float(number_float_t v, const string_t&) override { return value(v) != nullptr; }
  bool string(string_t& v) override { return value(std::move(v)) != nullptr; }
  bool binary(binary_t& v) override { return value(json::binary(std::move(v))) != nullptr; }
  // The empty container is stored in its parent first and filled in place through the pushed
  // pointer.
  bool start_object(std::size_t) override {
    stack_.push_back(value(json::object()));
    return true;
  }
  bool key(string_t& k) override {
    auto& object = *stack_.back()->get_ptr<json::object_t*>();
    // Must come before the operator[] below, which inserts the key and would make each one look
    // repeated. For {"slug":"a","slug":"b"} the second "slug" is recorded and its slot reused, so
    // "b" remains.
    if (object.count(k)) duplicates[&object].insert(k);
    element_ = &object[k];
    return true;
  }
  bool end_object() override {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    stack_.push_back(value(json::array()));
    return true;
  }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  // Keeps the message and ends the parse by returning false, so a syntax error reaches the caller
  // without an exception.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

 private:
  // Stores a finished scalar or an empty container where the parser now stands: as the root when
  // nothing is open, at the end of an open array, or else in the member slot that key() has just
  // selected.
  template <class V>
  json* value(V&& v) {
    if (stack_.empty()) {
      root = json(std::forward<V>(v));
      return &root;
    }
    if (stack_.back()->is_array()) {
      stack_.back()->emplace_back(std::forward<V>(v));
      return &stack_.back()->back();
    }
    *element_ = json(std::forward<V>(v));
    return element_;
  }
  // The open containers, outermost first. The pointers stay valid because only the innermost
  // container grows; its parents gain no element until it is closed and popped.
  std::vector<json*> stack_;
  json* element_ = nullptr;
};

// Reads each record in two forms: an object with named fields, or an array with the same fields by
// position. Holds a reference to the builder, which must outlive it.
class RecordReader {
 public:
  explicit RecordReader(const DocumentBuilder& doc) : doc_(doc) {}

  Result<ManifestResponse> manifest(const json& v) const {
    ManifestResponse out;
    const json* assets = nullptr;
    if (v.is_object()) {
      // Checked first because the tree holds just the last value of a repeated key, which could
      // pass all later checks.
      if (auto e = check_duplicates(v, {"slug", "version", "assets"})) return *e;
      auto slug = member(v, "slug");
      auto version = member(v, "version");
      auto list = member(v, "assets");
      if (!slug) return Error{"missing field `slug`"};
      if (!version) return Error{"missing field `version`"};
      if (!list) return Error{"missing field `assets`"};
      if (!slug->is_string()) return Error{"invalid type for `slug`: expected a string"};
      if (!version->is_string()) return Error{"invalid type for `version`: expected a string"};
      out.slug = slug->get<std::string>();
      out.version = version->get<std::string>();
      assets = list;
    } else if (v.is_array()) {
      // The positional form has no optional part here: ["mi-libro", "1", []] is a manifest without
      // assets, while two elements are refused.
      if (v.size() != 3) return Error{"invalid length " + std::to_string(v.size()) + ", expected 3 elements"};
      if (!v[0].is_string() || !v[1].is_string()) return Error{"invalid type: expected slug and version strings"};
      out.slug = v[0].get<std::string>();
      out.version = v[1].get<std::string>();
      assets = &v[2];
    } else {
      return Error{"invalid type: expected a manifest object"};
    }
    if (!assets->is_array()) return Error{"invalid type for `assets`: expected an array"};
    // One bad asset rejects the whole manifest; an empty list is accepted.
    for (const auto& item : *assets) {
      auto asset = this->asset(item);
      if (!asset) return asset.error();
      out.assets.push_back(std::move(asset.value()));
    }
    return out;
  }

 private:
  // Null means the key is absent. A key whose value is JSON null gives a valid pointer, so callers
  // can tell the two apart.
  static const json* member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }

  // An object without repeats has no entry in the map. With several repeated fields, the error
  // names the first in the order of `known`, not of the text.
  std::optional<Error> check_duplicates(const json& object, std::initializer_list<const char*> known) const {
    auto it = doc_.duplicates.find(object.get_ptr<const json::object_t*>());
    if (it == doc_.duplicates.end()) return std::nullopt;
    for (const char* key : known) {
      if (it->second.count(key)) return Error{std::string("duplicate field `") + key + "`"};
    }
    return std::nullopt;  // repeated unknown keys are skipped like any unknown key
  }

  // The parser stores non-negative integers as unsigned and those with a minus sign as signed. So
  // -1 is refused, and so are 5.0 and 18446744073709551616, which arrive as floating point. A null
  // is a success holding an empty optional, distinct from a size of 0.
  static Result<std::optional<std::uint64_t>> size(const json& v) {
    if (v.is_null()) return std::optional<std::uint64_t>();
    if (v.is_number_unsigned()) return std::optional<std::uint64_t>(v.get<std::uint64_t>());
    if (v.is_number_integer() && v.get<std::int64_t>() == 0) return std::optional<std::uint64_t>(0);  // -0
    return Error{"invalid type for `size_bytes`: expected an unsigned 64-bit integer or null"};
  }

  Result<ManifestAsset> asset(const json& v) const {
    ManifestAsset out;
    if (v.is_object()) {
      if (auto e = check_duplicates(v, {"url", "kind", "size_bytes"})) return *e;
      auto url = member(v, "url");
      auto kind = member(v, "kind");
      if (!url) return Error{"missing field `url`"};
      if (!kind) return Error{"missing field `kind`"};
      if (!url->is_string()) return Error{"invalid type for `url`: expected a string"};
      if (!kind->is_string()) return Error{"invalid type for `kind`: expected a string"};
      out.url = url->get<std::string>();
      out.kind = kind->get<std::string>();
      // An absent size is no error and leaves size_bytes at its default.
      if (auto s = member(v, "size_bytes")) {
        auto read = size(*s);
        if (!read) return read.error();
        out.size_bytes = read.value();
      }
      return out;
    }
    if (v.is_array()) {
      // The size may be left out here too: two elements are url and kind, and a third may be a
      // number or null.
      if (v.size() < 2 || v.size() > 3) {
        return Error{"invalid length " + std::to_string(v.size()) + ", expected 2 or 3 elements"};
      }
      if (!v[0].is_string() || !v[1].is_string()) return Error{"invalid type: expected url and kind strings"};
      out.url = v[0].get<std::string>();
      out.kind = v[1].get<std::string>();
      if (v.size() == 3) {
        auto read = size(v[2]);
        if (!read) return read.error();
        out.size_bytes = read.value();
      }
      return out;
    }
    return Error{"invalid type: expected an asset object"};
  }

  const DocumentBuilder& doc_;
};

std::string dump(const nlohmann::ordered_json& value) {
  // Invalid UTF-8 cannot stop an event: it is replaced, never thrown.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// ordered_json keeps insertion order, so "event" is written before "data".
nlohmann::ordered_json event(const char* tag, nlohmann::ordered_json data) {
  nlohmann::ordered_json out;
  out["event"] = tag;
  out["data"] = std::move(data);
  return out;
}

// An unknown number becomes null, so its key is present in the event either way.
nlohmann::ordered_json optional_number(std::optional<std::uint64_t> v) {
  return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

}  // namespace

Result<ManifestResponse> parse_manifest(std::string_view text) {
  // JSON text never starts with one; the parser would skip it silently.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") return Error{"byte order mark (U+FEFF) before the JSON text"};
  // Must live until the reader returns, since the reader looks into both the tree and the
  // duplicates. The result holds its own copies of the strings.
  DocumentBuilder doc;
  bool parsed = false;
  try {
    // The final true makes the parser refuse anything but whitespace after the document.
    parsed = json::sax_parse(text.begin(), text.end(), &doc, json::input_format_t::json, true);
  } catch (const std::exception& e) {
    return Error{e.what()};
  }
  if (!parsed) return Error{doc.error.empty() ? "invalid JSON" : doc.error};
  return RecordReader(doc).manifest(doc.root);
}

std::string started_event(std::uint64_t total_assets, std::optional<std::uint64_t> total_bytes) {
  nlohmann::ordered_json data;
  data["totalAssets"] = total_assets;
  data["totalBytes"] = optional_number(total_bytes);
  return dump(event("started", std::move(data)));
}

// The counts are written as given; nothing here checks that assets_done stays within total_assets.
std::string progress_event(std::uint64_t downloaded_bytes, std::optional<std::uint64_t> total_bytes,
                           std::uint64_t assets_done, std::uint64_t total_assets, const std::string& current_asset) {
  nlohmann::ordered_json data;
  data["downloadedBytes"] = downloaded_bytes;
  data["totalBytes"] = optional_number(total_bytes);
  data["assetsDone"] = assets_done;
  data["totalAssets"] = total_assets;
  data["currentAsset"] = current_asset;
  return dump(event("progress", std::move(data)));
}

// A local path may hold bytes that are not UTF-8. These are replaced on output, so localPath can
// differ from the path passed in.
std::string asset_done_event(const std::string& url, const std::string& local_path, std::uint64_t size_bytes,
                             bool skipped) {
  nlohmann::ordered_json data;
  data["url"] = url;
  data["localPath"] = local_path;
  data["sizeBytes"] = size_bytes;
  data["skipped"] = skipped;
  return dump(event("assetDone", std::move(data)));
}

std::string asset_failed_event(const std::string& url, const std::string& message) {
  nlohmann::ordered_json data;
  data["url"] = url;
  data["message"] = message;
  return dump(event("assetFailed", std::move(data)));
}

std::string complete_event(const std::string& slug, const std::vector<std::string>& failed_assets) {
  nlohmann::ordered_json data;
  data["slug"] = slug;
  // Set up as an array beforehand, so that no failures gives [] and not a missing key.
  data["failedAssets"] = nlohmann::ordered_json::array();
  for (const auto& url : failed_assets) data["failedAssets"].push_back(url);
  return dump(event("complete", std::move(data)));
}

// For "x" this gives {"event":"error","data":{"message":"x"}}.
std::string error_event(const std::string& message) {
  nlohmann::ordered_json data;
  data["message"] = message;
  return dump(event("error", std::move(data)));
}

}  // namespace aul::download
