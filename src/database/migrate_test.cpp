/*
 * Checks the checksum against known SHA-256 values, the contents of the built-in list, and that a
 * failing script is rolled back, the last on an in-memory connection.
 */
#include "database/migrate.hpp"

#include <gtest/gtest.h>

namespace aul::database {
namespace {

TEST(Migrate, ChecksumIsSha256OfTheScriptText) {
  EXPECT_EQ(script_checksum("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(script_checksum(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  const auto script = aulavera_migrations().migrations.at(0).sql;
  EXPECT_NE(script_checksum(script), script_checksum(script + " "));
}

TEST(Migrate, BuiltInListIsVersionOneInit) {
  const auto list = aulavera_migrations();
  EXPECT_EQ(list.database_url, "sqlite:aulavera.db");
  ASSERT_EQ(list.migrations.size(), 1u);
  EXPECT_EQ(list.migrations[0].version, 1);
  EXPECT_EQ(list.migrations[0].description, "init");
  // rfind with position 0 can match only at the start, so 0 means the script begins with this
  // line.
  EXPECT_EQ(list.migrations[0].sql.rfind("PRAGMA journal_mode=WAL;\n", 0), 0u);
}

TEST(Migrate, FailingScriptLeavesNoTrace) {
  auto db = Connection::open_in_memory();
  ASSERT_TRUE(db.ok());
  // The second CREATE TABLE fails after the first succeeded, so the empty sqlite_master below
  // shows that the first was undone and no bookkeeping table stayed.
  MigrationList list{"sqlite:x.db", {{1, "init", "CREATE TABLE a (x);\nCREATE TABLE a (x);\n"}}};
  auto s = apply_migrations(db.value(), list);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error().message, "migration 1 (init): table a already exists");
  auto tables = db.value().run("SELECT count(*) AS n FROM sqlite_master");
  EXPECT_EQ(tables.value().rows[0]["n"], 0);
}

}  // namespace
}  // namespace aul::database
