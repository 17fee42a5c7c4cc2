#pragma once
// Clean-up and file commands over the application data directory:
// delete_download, purge_empty_assets, repair_sqlite_journal,
// set_aside_database, get_app_data_dir, read_asset_bytes.
#include <filesystem>
#include <string>
#include <vector>

#include "commands/dispatcher.hpp"

namespace aul::commands {

inline constexpr const char* kDatabaseFileName = "aulavera.db";

std::string format_app_data_dir_error(const std::string& description);
std::string format_delete_error(const std::filesystem::path& target, const std::string& system_error);

// A slug names one folder: valid UTF-8 of 1 to kMaxSlugBytes bytes, not ".",
// without "..", "/", "\" or control characters (U+0000-U+001F, U+007F).
// Every command that takes a slug checks it with this.
inline constexpr std::size_t kMaxSlugBytes = 255;  // the longest file name Linux allows
bool is_valid_slug(const std::string& slug);
bool is_content_kind(const std::string& kind);

// The plain operations, for tests and for other services.
Status delete_download(const std::filesystem::path& data_dir, const std::string& kind, const std::string& slug);
std::vector<std::string> purge_empty_assets(const std::filesystem::path& data_dir);
// Folds the database's write-ahead log into the file (SQLite then removes the
// log and its index itself) and names the companion files that are gone.
// Never deletes a file that may hold committed data.
Result<std::vector<std::string>> repair_sqlite_journal(const std::filesystem::path& data_dir);
// Renames a damaged database and its companions to "aulavera.db.dañada-<stamp>"
// (+ "-wal", "-shm"), so nothing is lost and a fresh one can be created.
// Answers the new name.
Result<std::string> set_aside_database(const std::filesystem::path& data_dir, const std::string& stamp);
Result<platform::Bytes> read_asset_bytes(const std::filesystem::path& data_dir, const std::string& path);

// True when `path`, resolved (links followed), lies inside `root`, resolved.
bool is_inside(const std::filesystem::path& root, const std::filesystem::path& path);

// Path text with anything that is not valid UTF-8 replaced by U+FFFD.
std::string path_text(const std::filesystem::path& path);

void add_file_commands(CommandDispatcher& dispatcher);

}  // namespace aul::commands
