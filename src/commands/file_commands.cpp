/*
 * Implements the commands that work on files in the application data directory: deleting a
 * download, clearing leftovers, repairing or setting aside the database, and reading an asset. The
 * functions take the directory as a parameter and report failures as values, so they can be used
 * without a dispatcher. add_file_commands wraps them: each handler resolves the directory anew,
 * calls its function and turns the result into a command output. Names and paths from the page are
 * checked before the disk is changed or a file is read.
 */
#include "commands/file_commands.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "database/connection.hpp"
#include "lib/text.hpp"

namespace aul::commands {

namespace fs = std::filesystem;

namespace {

// A context may come without an application handle, which is reported as an ordinary error instead
// of being dereferenced.
Result<fs::path> data_dir(const CommandContext& ctx) {
  if (!ctx.app) return Error{"no application handle"};
  return ctx.app->app_data_dir();
}

std::string error_text(const std::error_code& ec) { return ec.message(); }

// "20261213-203015", local time: part of a file name.
std::string timestamp_text() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The reentrant form fills a local struct, since this runs on a pool thread where localtime's
  // shared buffer could be overwritten by another.
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

// Paths on Linux can hold any bytes, while the JSON replies need valid UTF-8, so paths go through
// this before they are shown.
std::string path_text(const fs::path& path) { return lossy_utf8(path.string()); }

std::string format_app_data_dir_error(const std::string& description) {
  return "failed to resolve app data dir: " + description;
}

std::string format_delete_error(const fs::path& target, const std::string& system_error) {
  return "failed to delete " + path_text(target) + ": " + system_error;
}

bool is_content_kind(const std::string& kind) { return kind == "fasciculo" || kind == "book"; }

// A slug must name exactly one folder below dir/kind, because delete_download removes that folder
// with all its content.
bool is_valid_slug(const std::string& slug) {
  // An empty slug or "." would point at the kind folder itself, and deleting it would take every
  // item of that kind.
  if (slug.empty() || slug.size() > kMaxSlugBytes || slug == ".") return false;
  // Refuses two dots anywhere, so a harmless name such as "a..b" is turned down as well.
  if (slug.find("..") != std::string::npos) return false;
  // Read as unsigned, because with a signed char the bytes of accented letters would be negative
  // and fail the control-character test.
  for (const unsigned char c : slug) {
    // The system cuts a path at a NUL: "x\0y" would name the folder "x".
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
  }
  // A slug that the conversion would alter is refused, so the name in messages is the name of the
  // folder on disk.
  return lossy_utf8(slug) == slug;
}

// Compares whole path components after links and ".." are resolved. With root /data/app, the path
// /data/app/x is inside and /data/app2/x is not, though the two share a text prefix. The root
// itself counts as inside, and the tail of the path need not exist.
bool is_inside(const fs::path& root, const fs::path& path) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(root, ec);
  // A root that cannot be resolved falls back to its plain normal form, but a path that cannot be
  // resolved is treated as outside.
  if (ec) r = root.lexically_normal();
  fs::path p = fs::weakly_canonical(path, ec);
  if (ec) return false;
  auto ri = r.begin();
  auto pi = p.begin();
  for (; ri != r.end(); ++ri, ++pi) {
    if (ri->empty()) continue;  // trailing separator
    if (pi == p.end() || *ri != *pi) return false;
  }
  return true;
}

Status delete_download(const fs::path& dir, const std::string& kind, const std::string& slug) {
  // The command handler makes the same two checks; they are repeated here because this function
  // can be called directly.
  if (!is_content_kind(kind)) return Error{"unknown kind: " + kind};
  if (!is_valid_slug(slug)) return Error{"invalid slug: " + slug};
  const fs::path target = dir / kind / slug;
  std::error_code ec;
  const auto status = fs::status(target, ec);  // links followed
  // A missing target counts as deleted, so repeating the call succeeds.
  if (!fs::exists(status)) return ok_status();
  if (!fs::is_directory(status)) return Error{format_delete_error(target, std::strerror(ENOTDIR))};
  // A link named like the item is removed as a link; what it points at stays.
  fs::remove_all(target, ec);
  // Removal is not all or nothing: when this error is returned, part of the content may already be
  // gone.
  if (ec) return Error{format_delete_error(target, error_text(ec))};
  return ok_status();
}

// Walks both content folders with an explicit stack and deletes files that end in ".part" or have
// no bytes. Folders stay, even when they end up empty. The result lists the paths that were really
// removed.
std::vector<std::string> purge_empty_assets(const fs::path& dir) {
  std::vector<std::string> deleted;
  std::vector<fs::path> stack;
  for (const char* root : {"book", "fasciculo"}) {
    std::error_code ec;
    if (fs::is_directory(dir / root, ec)) stack.push_back(dir / root);
  }
  while (!stack.empty()) {
    // Copied, not referenced, because pop_back destroys the element.
    const fs::path current = stack.back();
    stack.pop_back();
    std::error_code ec;
    fs::directory_iterator it(current, ec);
    // A folder that cannot be opened is passed over and the rest of the walk goes on.
    if (ec) continue;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      if (ec) break;
      std::error_code entry_ec;
      // Asks about the entry itself rather than a link's target, so the walk cannot leave the
      // content folders or loop through a link.
      const auto link_status = it->symlink_status(entry_ec);
      if (entry_ec) continue;
      if (fs::is_symlink(link_status)) continue;  // never followed
      if (fs::is_directory(link_status)) {
        stack.push_back(it->path());
        continue;
      }
      const std::string name = it->path().filename().string();
      const auto dot = name.rfind('.');
      // "page.webp.part" qualifies; "page.part1" does not, and neither does a file called just
      // ".part", whose dot is at position 0. Such a file is still removed if it is empty.
      const bool part = dot != std::string::npos && dot != 0 && name.substr(dot + 1) == "part";
      std::error_code size_ec;
      const auto size = fs::file_size(it->path(), size_ec);
      // A size that cannot be read is not taken for zero, so the file is kept unless its name
      // marks it as partial.
      const bool empty = !size_ec && size == 0;
      if (!part && !empty) continue;
      std::error_code rm_ec;
      // remove returns false when the file had already vanished, and then it is not listed.
      if (fs::remove(it->path(), rm_ec) && !rm_ec) deleted.push_back(path_text(it->path()));
    }
  }
  return deleted;
}

// Returns the names of the side files that were there before the fold and are gone after it. An
// empty list is also a success: there was no database file, or nothing was removed.
Result<std::vector<std::string>> repair_sqlite_journal(const fs::path& dir) {
  // The log may hold committed transactions: it is folded into the file by
  // SQLite, never deleted. What the fold let SQLite remove is reported.
  const fs::path db = dir / kDatabaseFileName;
  std::vector<std::string> present;
  std::error_code ec;
  if (!fs::is_regular_file(db, ec)) return present;
  // The side files are noted before the checkpoint, as there would be nothing to compare with
  // afterwards.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string name = std::string(kDatabaseFileName) + suffix;
    if (fs::exists(dir / name, ec)) present.push_back(name);
  }
  auto folded = database::checkpoint_journal(db);
  if (!folded) return Error{"no se pudo reparar el diario: " + folded.error().message};
  std::vector<std::string> removed;
  for (const auto& name : present) {
    // When the check itself fails the file's state is unknown, so it is not reported as removed.
    if (!fs::exists(dir / name, ec) && !ec) removed.push_back(name);
  }
  return removed;
}

// The suffix goes after the whole new name: stamp 20261213-203015 gives
// "...dañada-20261213-203015-wal" beside "...dañada-20261213-203015". SQLite looks for a log under
// the database name plus "-wal", so the set-aside copy can still be opened with its log.
Result<std::string> set_aside_database(const fs::path& dir, const std::string& stamp) {
  const std::string aside = std::string(kDatabaseFileName) + ".dañada-" + stamp;
  std::error_code ec;
  // Checked because a rename on POSIX silently replaces an existing file, and two calls within one
  // second get the same stamp.
  if (fs::exists(dir / aside, ec)) return Error{"ya existe " + aside};
  // The log and the index first: a fresh database must never meet the old log.
  for (const char* suffix : {"-wal", "-shm", ""}) {
    const fs::path from = dir / (std::string(kDatabaseFileName) + suffix);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, dir / (aside + suffix), ec);
    // Stops at the first failure. Files renamed in earlier rounds keep their new names; the
    // database itself moves last.
    if (ec) return Error{"no se pudo apartar " + path_text(from) + ": " + ec.message()};
  }
  return aside;
}

Result<platform::Bytes> read_asset_bytes(const fs::path& dir, const std::string& path) {
  const auto fail = [&](const std::string& why) { return Error{"read_asset_bytes: " + path + ": " + why}; };
  // A relative path would be resolved against the process's working directory, which has nothing
  // to do with the data directory.
  if (path.empty() || !fs::path(path).is_absolute()) return fail("not an absolute path");
  // Links are resolved for this test, so a link within the directory that points elsewhere is
  // refused too. A path that fails the test and does not exist is reported as missing.
  if (!is_inside(dir, path)) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return fail(std::strerror(ENOENT));
    return fail("outside the application data directory");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::strerror(errno));
  std::error_code ec;
  // On Linux a directory can be opened for reading and fails only at the first read, so it is
  // tested for explicitly to give a clear message.
  if (fs::is_directory(path, ec)) return fail(std::strerror(EISDIR));
  // The whole file is held in memory. Reaching its end is normal; the bad() test below picks out
  // real read errors.
  platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return fail(std::strerror(errno));
  return bytes;
}

// Handlers given as the first function run on the dispatching thread, those after a nullptr on the
// pool. Purging, repairing and setting aside go to the pool because they may walk many files or
// wait for SQLite.
void add_file_commands(CommandDispatcher& dispatcher) {
  dispatcher.add({"delete_download",
                  {{"kind", ArgType::Text}, {"slug", ArgType::Text}},
                  [](const Args& args, const CommandContext& ctx) -> CommandResult {
                    const auto& kind = args.text("kind");
                    const auto& slug = args.text("slug");
                    // Checked before the directory is resolved, so a bad argument is what gets reported.
                    if (!is_content_kind(kind)) return Error{"unknown kind: " + kind};
                    if (!is_valid_slug(slug)) return Error{"invalid slug: " + slug};
                    auto dir = data_dir(ctx);
                    if (!dir) return Error{format_app_data_dir_error(dir.error().message)};
                    auto done = delete_download(dir.value(), kind, slug);
                    if (!done) return done.error();
                    // There is no value to return, so success resolves as JSON null.
                    return Output{nlohmann::json(nullptr)};
                  },
                  nullptr});

  dispatcher.add({"purge_empty_assets", {}, nullptr,
                  [](const Args&, const CommandContext& ctx, Completion done) {
                    auto dir = data_dir(ctx);
                    // done returns nothing, so "return done(...)" answers and leaves in one step.
                    // Each path through these handlers must call it exactly once.
                    if (!dir) return done(Error{"app_data_dir: " + dir.error().message});
                    done(Output{nlohmann::json(purge_empty_assets(dir.value()))});
                  }});

  dispatcher.add({"repair_sqlite_journal", {}, nullptr,
                  [](const Args&, const CommandContext& ctx, Completion done) {
                    auto dir = data_dir(ctx);
                    if (!dir) return done(Error{"app_data_dir: " + dir.error().message});
                    auto removed = repair_sqlite_journal(dir.value());
                    if (!removed) return done(removed.error());
                    done(Output{nlohmann::json(removed.value())});
                  }});

  dispatcher.add({"set_aside_database", {}, nullptr,
                  [](const Args&, const CommandContext& ctx, Completion done) {
                    auto dir = data_dir(ctx);
                    if (!dir) return done(Error{"app_data_dir: " + dir.error().message});
                    // The time is read here and passed in, which leaves set_aside_database
                    // independent of the clock.
                    auto aside = set_aside_database(dir.value(), timestamp_text());
                    if (!aside) return done(aside.error());
                    done(Output{nlohmann::json(aside.value())});
                  }});

  dispatcher.add({"get_app_data_dir", {},
                  [](const Args&, const CommandContext& ctx) -> CommandResult {
                    auto dir = data_dir(ctx);
                    if (!dir) return Error{format_app_data_dir_error(dir.error().message)};
                    return Output{nlohmann::json(path_text(dir.value()))};
                  },
                  nullptr});

  dispatcher.add({"read_asset_bytes",
                  {{"path", ArgType::Text}},
                  [](const Args& args, const CommandContext& ctx) -> CommandResult {
                    const auto& path = args.text("path");
                    auto dir = data_dir(ctx);
                    // Built with the same prefix as the errors of read_asset_bytes, so the page
                    // sees one format whichever step fails.
                    if (!dir) return Error{"read_asset_bytes: " + path + ": " + dir.error().message};
                    auto bytes = read_asset_bytes(dir.value(), path);
                    if (!bytes) return bytes.error();
                    // Holding Bytes rather than JSON makes send_result deliver a raw buffer;
                    // moving avoids a second copy of the file.
                    return Output{std::move(bytes.value())};
                  },
                  nullptr});
}

}  // namespace aul::commands
