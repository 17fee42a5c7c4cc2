/*
 * Drives the clean-up and file commands by name with JSON arguments through a dispatcher, then
 * compares the recorded reply and what is left on disk with what is expected. The fixture puts the
 * application data directory one level below a temporary directory, so a test can place files
 * beside it and show that they are left alone. Reply texts start with "resolve:", "reject:" or
 * "bytes:". Some tests also call the plain functions or open the database themselves, where they
 * must choose an argument or look at rows.
 */
#include "commands/file_commands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "database/connection.hpp"
#include "test_support.hpp"

namespace aul::commands {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::FixedAppHandle;
using test::RecordingReply;
using test::TempDir;

// Creates the parent folders first, because an ofstream does not. The stream is a temporary that
// closes at the end of its statement, so the file is complete on return. Empty `bytes` still
// leaves a file, of length zero.
void write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

class FileCommandsTest : public ::testing::Test {
 protected:
  // Blocks in wait() until the command has answered, so callers can look at the disk straight
  // after. The reply is also kept in last_reply_, because the text of a bytes answer gives only
  // the count.
  std::string run(const std::string& name, json args) {
    auto reply = std::make_shared<RecordingReply>();
    platform::Invocation call{name, std::move(args), reply, nullptr};
    EXPECT_TRUE(dispatcher_.dispatch(call));
    last_reply_ = reply;
    return reply->wait();
  }
  // Must name the same path as the handle given to dispatcher_, or the tests would look in a
  // different folder from the commands.
  fs::path dir() const { return tmp_.path() / "org.aulavera.app"; }

  // Declared before dispatcher_, whose initialiser uses both tmp_ and pool_. Members are destroyed
  // in reverse order, so the dispatcher goes before the pool it points to.
  TempDir tmp_;
  platform::WorkerPool pool_{2};
  CommandDispatcher dispatcher_{CommandContext{std::make_shared<FixedAppHandle>(tmp_.path() / "org.aulavera.app"), &pool_}};
  std::shared_ptr<RecordingReply> last_reply_;

  void SetUp() override { add_file_commands(dispatcher_); }
};

struct DeleteCase {
  const char* kind;
  const char* slug;
  const char* answer;
};

// Nothing is on disk here, so every row but the last is settled by the arguments alone. The last
// row has a valid slug without a folder: deleting what is not there succeeds.
TEST_F(FileCommandsTest, DeleteDownloadRefusesBadKindsAndSlugsFirst) {
  const DeleteCase cases[] = {
      {"books", "x", "reject:unknown kind: books"},
      {"Book", "x", "reject:unknown kind: Book"},
      {"books", "", "reject:unknown kind: books"},  // kind is checked first
      {"book", "", "reject:invalid slug: "},
      {"book", ".", "reject:invalid slug: ."},
      {"book", "..", "reject:invalid slug: .."},
      {"book", "a/b", "reject:invalid slug: a/b"},
      {"book", "a\\b", "reject:invalid slug: a\\b"},
      {"fasciculo", "x..y", "reject:invalid slug: x..y"},
      {"fasciculo", "/etc", "reject:invalid slug: /etc"},
      {"book", "never-downloaded", "resolve:null"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run("delete_download", json{{"kind", c.kind}, {"slug", c.slug}}), c.answer) << c.kind << " " << c.slug;
  }
  // rfind with position 0 can match only at the start, so this is a "starts with" test that leaves
  // the rest of the message open.
  EXPECT_EQ(run("delete_download", json::object()).rfind("reject:invalid args `kind`", 0), 0u);
}

TEST_F(FileCommandsTest, DeleteDownloadRemovesTheFolderButNotWhatLinksPointAt) {
  write(dir() / "book" / "la-yuca" / "img" / "p1.webp", "x");
  write(tmp_.path() / "outside" / "keep.txt", "keep");
  // The link sits inside the folder to be deleted and leads out of it. The removal must take the
  // link itself and not walk through it.
  fs::create_directory_symlink(tmp_.path() / "outside", dir() / "book" / "la-yuca" / "link");
  write(dir() / "book" / "other" / "a.txt", "a");

  EXPECT_EQ(run("delete_download", json{{"kind", "book"}, {"slug", "la-yuca"}}), "resolve:null");
  EXPECT_FALSE(fs::exists(dir() / "book" / "la-yuca"));
  EXPECT_TRUE(fs::exists(tmp_.path() / "outside" / "keep.txt"));
  EXPECT_TRUE(fs::exists(dir() / "book" / "other" / "a.txt"));
}

TEST_F(FileCommandsTest, DeleteDownloadOfAFileFails) {
  // Kind and slug are both valid, but a plain file stands where the folder should be. The command
  // must refuse and leave it there; only the prefix is compared because the system's own wording
  // follows.
  write(dir() / "book" / "plain", "x");
  auto answer = run("delete_download", json{{"kind", "book"}, {"slug", "plain"}});
  EXPECT_EQ(answer.rfind("reject:failed to delete " + (dir() / "book" / "plain").string() + ": ", 0), 0u) << answer;
  EXPECT_TRUE(fs::exists(dir() / "book" / "plain"));
}

TEST_F(FileCommandsTest, UnresolvableDataDirectory) {
  CommandDispatcher broken{CommandContext{std::make_shared<FixedAppHandle>(Error{"no home"}), &pool_}};
  add_file_commands(broken);
  auto ask = [&](const std::string& name, json args) {
    auto reply = std::make_shared<RecordingReply>();
    broken.dispatch({name, std::move(args), reply, nullptr});
    return reply->wait();
  };
  // Two wordings for the same failure: delete_download and get_app_data_dir say "failed to resolve
  // app data dir", the other three say "app_data_dir".
  EXPECT_EQ(ask("delete_download", json{{"kind", "book"}, {"slug", "x"}}), "reject:failed to resolve app data dir: no home");
  EXPECT_EQ(ask("get_app_data_dir", json::object()), "reject:failed to resolve app data dir: no home");
  EXPECT_EQ(ask("purge_empty_assets", json::object()), "reject:app_data_dir: no home");
  EXPECT_EQ(ask("repair_sqlite_journal", json::object()), "reject:app_data_dir: no home");
  EXPECT_EQ(ask("set_aside_database", json::object()), "reject:app_data_dir: no home");
}

TEST_F(FileCommandsTest, PurgeDeletesEmptyAndPartFilesOnly) {
  const fs::path item = dir() / "fasciculo" / "lengua";
  write(item / "p1.webm", "");
  write(item / "p2.webm.part", "some");
  write(item / "p3.webm", "some");
  // These two names stay: the suffix match is case-sensitive, and std::filesystem treats ".part"
  // as a name without an extension.
  write(item / "cover.PART", "some");
  write(item / ".part", "some");
  write(item / "deep" / "er" / "x.mp3.part", "z");
  fs::create_directories(item / "empty-folder");
  write(tmp_.path() / "elsewhere" / "empty.bin", "");
  write(tmp_.path() / "elsewhere" / "a.part", "z");
  // Both links lead to files that would qualify for deletion inside the data directory. Neither
  // the targets nor the links may show up in the answer.
  fs::create_symlink(tmp_.path() / "elsewhere" / "empty.bin", item / "link-to-empty");
  fs::create_directory_symlink(tmp_.path() / "elsewhere", item / "link-to-folder");
  write(dir() / "book" / "b" / "zero.png", "");

  // Dropping the 8 characters of "resolve:" leaves the JSON array.
  auto answer = json::parse(run("purge_empty_assets", json::object()).substr(8));
  std::vector<std::string> got = answer.get<std::vector<std::string>>();
  // Both roots: everything under "fasciculo" comes before "book".
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got.back(), (dir() / "book" / "b" / "zero.png").string());
  // Order within one root depends on directory iteration, so the first three are sorted before
  // comparing. The last entry is left out of the sort because "book" would otherwise move ahead of
  // "fasciculo".
  std::sort(got.begin(), got.end() - 1);
  EXPECT_EQ(got[0], (item / "deep" / "er" / "x.mp3.part").string());
  EXPECT_EQ(got[1], (item / "p1.webm").string());
  EXPECT_EQ(got[2], (item / "p2.webm.part").string());
  // "deep/er" loses its only file but stays: the purge removes files, not the folders they leave
  // empty.
  for (const char* kept : {"p3.webm", "cover.PART", ".part", "empty-folder", "deep/er"}) EXPECT_TRUE(fs::exists(item / kept)) << kept;
  EXPECT_TRUE(fs::exists(tmp_.path() / "elsewhere" / "empty.bin"));
  EXPECT_TRUE(fs::exists(tmp_.path() / "elsewhere" / "a.part"));
}

TEST_F(FileCommandsTest, PurgeIgnoresMissingOrPlainFileRoots) {
  EXPECT_EQ(run("purge_empty_assets", json::object()), "resolve:[]");
  write(dir() / "book", "not a folder");
  EXPECT_EQ(run("purge_empty_assets", json::object()), "resolve:[]");
}

// Reads the file as raw bytes. A file that cannot be opened gives an empty string.
std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files a killed program leaves: rows committed to the log, not yet in the file.
void leave_crashed_database(const fs::path& folder, const std::string& big) {
  // The database is built in a folder of its own and copied out, so `folder` never has an open
  // connection.
  TempDir live;
  fs::create_directories(folder);
  auto conn = database::Connection::open(live.path() / "aulavera.db");
  ASSERT_TRUE(conn) << conn.error().message;
  // Without automatic checkpoints SQLite leaves the committed rows in the log, which is the state
  // the tests need.
  ASSERT_TRUE(conn.value().run("PRAGMA wal_autocheckpoint=0; CREATE TABLE t (k TEXT, v TEXT);"));
  ASSERT_TRUE(conn.value().run("INSERT INTO t VALUES ('ajuste', 'guardado'), ('grande', $1)", json::array({big})));
  // Copied while `conn` is still open, because closing the last connection would fold the log and
  // remove it.
  for (const char* name : {"aulavera.db", "aulavera.db-wal", "aulavera.db-shm"}) {
    fs::copy_file(live.path() / name, folder / name);
  }
}

TEST_F(FileCommandsTest, RepairFoldsTheLogIntoTheFileAndLosesNothing) {
  fs::create_directories(dir());
  EXPECT_EQ(run("repair_sqlite_journal", json::object()), "resolve:[]");  // no database yet

  const std::string big(300 * 1024, 'x');
  leave_crashed_database(dir(), big);
  // Shows that the large row really is in the log; otherwise the repair would have nothing to
  // prove.
  ASSERT_GT(fs::file_size(dir() / "aulavera.db-wal"), big.size());
  EXPECT_EQ(run("repair_sqlite_journal", json::object()), "resolve:[\"aulavera.db-wal\",\"aulavera.db-shm\"]");

  auto conn = database::Connection::open(dir() / "aulavera.db");
  ASSERT_TRUE(conn);
  auto rows = conn.value().run("SELECT k, length(v) AS n FROM t ORDER BY k");
  ASSERT_TRUE(rows);
  // 300 * 1024 is 307200, the full length of the large value, and "guardado" has 8 letters.
  EXPECT_EQ(rows.value().rows.dump(), R"([{"k":"ajuste","n":8},{"k":"grande","n":307200}])");
  EXPECT_EQ(conn.value().run("PRAGMA integrity_check").value().rows.dump(), R"([{"integrity_check":"ok"}])");
}

TEST_F(FileCommandsTest, ARepairThatCannotFoldTheLogLeavesItWhole) {
  leave_crashed_database(dir(), "v");
  // A reader in another connection pins the log (as a second program would).
  auto reader = database::Connection::open(dir() / "aulavera.db");
  ASSERT_TRUE(reader);
  ASSERT_TRUE(reader.value().run("BEGIN"));
  // BEGIN alone takes no lock in SQLite; the first read is what starts the snapshot that pins the
  // log.
  ASSERT_TRUE(reader.value().run("SELECT count(*) FROM t"));
  const std::string log = read_all(dir() / "aulavera.db-wal");
  EXPECT_EQ(run("repair_sqlite_journal", json::object()), "reject:no se pudo reparar el diario: database is locked");
  EXPECT_EQ(read_all(dir() / "aulavera.db-wal"), log);
}

TEST_F(FileCommandsTest, SetAsideKeepsTheDamagedFilesWholeUnderANewName) {
  write(dir() / "aulavera.db", "damaged");
  write(dir() / "aulavera.db-wal", "log");
  auto answer = run("set_aside_database", json::object());
  ASSERT_EQ(answer.rfind("resolve:\"aulavera.db.dañada-", 0), 0u) << answer;
  const std::string aside = json::parse(answer.substr(8)).get<std::string>();
  EXPECT_EQ(read_all(dir() / aside), "damaged");
  EXPECT_EQ(read_all(dir() / (aside + "-wal")), "log");
  EXPECT_FALSE(fs::exists(dir() / (aside + "-shm")));
  EXPECT_FALSE(fs::exists(dir() / "aulavera.db"));
  EXPECT_FALSE(fs::exists(dir() / "aulavera.db-wal"));

  // Never over an earlier copy.
  write(dir() / "aulavera.db", "again");
  // Reuses the stamp from the first answer so that both calls aim at the same name. The offset
  // counts bytes, and "ñ" takes two in UTF-8.
  auto twice = set_aside_database(dir(), aside.substr(aside.find("dañada-") + std::string("dañada-").size()));
  ASSERT_FALSE(twice);
  EXPECT_EQ(twice.error().message, "ya existe " + aside);
  EXPECT_EQ(read_all(dir() / aside), "damaged");
}

TEST_F(FileCommandsTest, GetAppDataDirAnswersThePath) {
  EXPECT_EQ(run("get_app_data_dir", json::object()), "resolve:" + json(dir().string()).dump());
}

TEST_F(FileCommandsTest, ReadAssetBytesStaysInsideTheDataDirectory) {
  // The length is given because the data starts with a NUL, where a plain literal would end.
  write(dir() / "book" / "b" / "a.bin", std::string("\x00\x01\x02\xff", 4));
  write(tmp_.path() / "secret.txt", "secret");
  fs::create_symlink(tmp_.path() / "secret.txt", dir() / "book" / "b" / "escape");

  EXPECT_EQ(run("read_asset_bytes", json{{"path", (dir() / "book" / "b" / "a.bin").string()}}), "bytes:4");
  EXPECT_EQ(last_reply_->bytes(), (platform::Bytes{0, 1, 2, 255}));

  // The link is refused for where it leads, not where it lies. In the third row one ".." returns
  // to the data directory and the next leaves it, reaching secret.txt beside it.
  const struct {
    std::string path;
    const char* why;
  } refused[] = {
      {(tmp_.path() / "secret.txt").string(), "outside the application data directory"},
      {(dir() / "book" / "b" / "escape").string(), "outside the application data directory"},
      {(dir() / "book" / ".." / ".." / "secret.txt").string(), "outside the application data directory"},
      {(dir() / "book" / "b" / "missing.bin").string(), "No such file or directory"},
      {"relative/path", "not an absolute path"},
  };
  for (const auto& r : refused) {
    EXPECT_EQ(run("read_asset_bytes", json{{"path", r.path}}), "reject:read_asset_bytes: " + r.path + ": " + r.why);
  }
}

TEST(SlugRules, SharedByEveryFolderName) {
  using namespace std::string_literals;
  // Tests both sides of the limit: 255 bytes pass, and the same text with one more "a" is refused
  // below.
  const std::string longest(kMaxSlugBytes, 'a');
  for (const std::string good : {"la-yuca"s, "a.b"s, "x"s, "lengua-espanola-2"s, "canción"s, "a b"s, longest}) {
    EXPECT_TRUE(is_valid_slug(good)) << good;
  }
  // The `s` suffix keeps embedded NULs, so "x\0y"s has three bytes. "ca\xc3" ends in the first
  // half of a two-byte UTF-8 character.
  const std::string bad[] = {
      ""s, "."s, ".."s, "a/b"s, "a\\b"s, "x..y"s, "../x"s,
      "\0"s, "x\0y"s, "x\ny"s, "\tx"s, "x\x1f"s, "x\x7f"s,
      longest + "a", "\xff"s, "ca\xc3"s,
  };
  // By default dump() throws on invalid UTF-8, which some of these slugs hold, so it is told to
  // replace it.
  for (const auto& slug : bad) EXPECT_FALSE(is_valid_slug(slug)) << json(slug).dump(-1, ' ', false, json::error_handler_t::replace);
}

TEST_F(FileCommandsTest, ASlugWithANulDeletesNothing) {
  using namespace std::string_literals;
  // Cut at the NUL, "x\0y" would name this folder and "\0" would name "book" itself, so a file in
  // each of two folders shows either mistake.
  write(dir() / "book" / "x" / "a.txt", "a");
  write(dir() / "book" / "y" / "b.txt", "b");
  for (const auto& slug : {"\0"s, "x\0y"s}) {
    EXPECT_EQ(run("delete_download", json{{"kind", "book"}, {"slug", slug}}).rfind("reject:invalid slug: ", 0), 0u);
  }
  EXPECT_TRUE(fs::exists(dir() / "book" / "x" / "a.txt"));
  EXPECT_TRUE(fs::exists(dir() / "book" / "y" / "b.txt"));
}

}  // namespace
}  // namespace aul::commands
