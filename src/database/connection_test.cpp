/*
 * Runs Connection against in-memory databases and checks exact messages, how values map, and what
 * a failure leaves behind. Each test takes its own database from memory_db(), so no state passes
 * between tests. Neither guard() nor keep_read_only() is called, which is why schema changes,
 * BEGIN and texts of several statements are allowed here.
 */
#include "database/connection.hpp"

#include <gtest/gtest.h>

namespace aul::database {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Hands the connection out by move, so its SQLite callbacks must keep working after the object has
// changed place.
Connection memory_db() {
  auto db = Connection::open_in_memory();
  EXPECT_TRUE(db.ok()) << db.error().message;
  return std::move(db.value());
}

TEST(Connection, TheTokenizerFunctionCannotInstallAPointer) {
  // Even before the authorizer: the two-argument form is switched off, so no
  // address given by a statement is ever called.
  auto db = memory_db();
  // The blob has eight bytes, the size of a pointer on a 64-bit platform, which is the form the
  // two-argument call takes.
  auto install = db.run("SELECT fts3_tokenizer('x', x'4141414141414141')");
  ASSERT_FALSE(install.ok());
  auto table = db.run("CREATE VIRTUAL TABLE t USING fts3(tokenize=x)");
  ASSERT_FALSE(table.ok());
  // The name x being unknown shows that the call above registered nothing.
  EXPECT_NE(table.error().message.find("unknown tokenizer"), std::string::npos) << table.error().message;
}

TEST(Connection, DollarParametersAreBoundByTheirNumberNotTheirOrder) {
  auto db = memory_db();
  // SQLite numbers "$2" as parameter 1 here, because it appears first.
  auto r = db.run("SELECT $2 AS second, $1 AS first, $2 || $1 AS both", json::array({"uno", "dos"}));
  ASSERT_TRUE(r.ok()) << r.error().message;
  // Comparing the whole dump checks the order of the columns as well as their values.
  EXPECT_EQ(r.value().rows.dump(), R"([{"second":"dos","first":"uno","both":"dosuno"}])");
}

TEST(Connection, JsonValuesMapToSqliteTypesAndBack) {
  // The type is what SQLite stores and out is what comes back; they are listed apart because true
  // returns as 1 and an array as its JSON text.
  struct Case {
    json in;
    std::string type;
    ordered_json out;
  };
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so that case fails if integers ever
  // pass through floating point.
  const Case cases[] = {
      {nullptr, "null", nullptr},
      {true, "integer", 1},
      {false, "integer", 0},
      {42, "integer", 42},
      {-9007199254740993LL, "integer", -9007199254740993LL},
      {1.5, "real", 1.5},
      {"texto ñ", "text", "texto ñ"},
      {"", "text", ""},
      {json::array({1, "a"}), "text", R"([1,"a"])"},
      {json{{"a", 1}}, "text", R"({"a":1})"},
  };
  auto db = memory_db();
  for (const auto& c : cases) {
    // $1 stands here twice but counts as one used value, so the single value given is enough.
    auto r = db.run("SELECT typeof($1) AS type, $1 AS value", json::array({c.in}));
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r.value().rows[0]["type"], c.type) << c.in.dump();
    EXPECT_EQ(r.value().rows[0]["value"], c.out) << c.in.dump();
  }
  auto blob = db.run("SELECT x'00ff10' AS b, x'' AS empty, 2.0 AS real, 7 AS integer, NULL AS none");
  ASSERT_TRUE(blob.ok()) << blob.error().message;
  // 2.0 keeps its decimal point, so REAL and INTEGER stay distinct in the JSON text.
  EXPECT_EQ(blob.value().rows.dump(), R"([{"b":[0,255,16],"empty":[],"real":2.0,"integer":7,"none":null}])");
}

TEST(Connection, RefusesParametersThatDoNotMatchTheValues) {
  struct Case {
    const char* sql;
    json values;
    const char* message;
  };
  // The first case stops at $2, which is above the one value given. The third passes that test for
  // $1 and $3 but uses only two of three values. A bare ? has no name and is reported by its
  // position.
  const Case cases[] = {
      {"SELECT $1, $2", json::array({1}), "wrong parameter count: the statement uses $2 but 1 value was given"},
      {"SELECT 1", json::array({1}), "wrong parameter count: 1 value given but the statement uses 0"},
      {"SELECT $1, $3", json::array({1, 2, 3}), "wrong parameter count: 3 values given but the statement uses 2"},
      {"SELECT ?", json::array({1}), "unsupported parameter ?1: use $1, $2, ..."},
      {"SELECT :name", json::array({1}), "unsupported parameter :name: use $1, $2, ..."},
      {"SELECT $01", json::array({1}), "unsupported parameter $01: use $1, $2, ..."},
  };
  auto db = memory_db();
  for (const auto& c : cases) {
    auto r = db.run(c.sql, c.values);
    ASSERT_FALSE(r.ok()) << c.sql;
    EXPECT_EQ(r.error().message, c.message) << c.sql;
  }
}

TEST(Connection, ReportsChangesAndLastInsertId) {
  auto db = memory_db();
  ASSERT_TRUE(db.run("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)").ok());
  auto one = db.run("INSERT INTO t (v) VALUES ($1)", json::array({"a"}));
  ASSERT_TRUE(one.ok());
  EXPECT_EQ(one.value().rows_affected, 1);
  EXPECT_EQ(one.value().last_insert_id, 1);
  ASSERT_TRUE(db.run("INSERT INTO t (v) VALUES ('b'), ('c')").ok());
  // The two rows added above have ids 2 and 3. The update changes all three rows and inserts none,
  // so the last id remains 3.
  auto all = db.run("UPDATE t SET v = v || $1", json::array({"!"}));
  ASSERT_TRUE(all.ok());
  EXPECT_EQ(all.value().rows_affected, 3);
  EXPECT_EQ(all.value().last_insert_id, 3);
}

TEST(Connection, ErrorsCarrySqliteMessageAndApplyNothing) {
  auto db = memory_db();
  // The inserts compile only because the table was created before they were prepared. Creating it
  // adds nothing to the count, so two rows are reported.
  auto schema = db.run("CREATE TABLE t (x INTEGER NOT NULL);\nINSERT INTO t VALUES (1);\nINSERT INTO t VALUES (2);\n");
  ASSERT_TRUE(schema.ok()) << schema.error().message;
  EXPECT_EQ(schema.value().rows_affected, 2);

  const std::pair<const char*, const char*> cases[] = {
      {"SELEC x FROM t", "near \"SELEC\": syntax error"},
      {"INSERT INTO t VALUES (NULL)", "NOT NULL constraint failed: t.x"},
      // The first statement of a failing text is undone too.
      {"INSERT INTO t VALUES (3); INSERT INTO missing VALUES (4);", "no such table: missing"},
      {"INSERT INTO t VALUES (3); INSERT INTO t VALUES (NULL);", "NOT NULL constraint failed: t.x"},
  };
  for (const auto& [sql, message] : cases) {
    auto r = db.run(sql);
    ASSERT_FALSE(r.ok()) << sql;
    EXPECT_EQ(r.error().message, message);
    auto count = db.run("SELECT count(*) AS n FROM t");
    ASSERT_TRUE(count.ok());
    // Still 2 after each case: where the row 3 went in first, the savepoint took it out again.
    EXPECT_EQ(count.value().rows[0]["n"], 2) << sql;
  }
  // A transaction of the caller's own is left to the caller.
  ASSERT_TRUE(db.run("BEGIN").ok());
  // Inside BEGIN no savepoint is made, so the first insert survives the failure of the second and
  // the commit keeps it: 2 + 1 = 3.
  EXPECT_FALSE(db.run("INSERT INTO t VALUES (3); INSERT INTO t VALUES (NULL);").ok());
  ASSERT_TRUE(db.run("COMMIT").ok());
  EXPECT_EQ(db.run("SELECT count(*) AS n FROM t").value().rows[0]["n"], 3);
}

TEST(Connection, FullDatabaseRejectsTheWriteAndKeepsEarlierRows) {
  auto db = memory_db();
  ASSERT_TRUE(db.run("CREATE TABLE t (x TEXT); INSERT INTO t VALUES ('kept');").ok());
  auto pages = db.run("PRAGMA page_count");
  ASSERT_TRUE(pages.ok());
  // No room beyond the pages in use: the next big row finds the "disk" full.
  ASSERT_TRUE(db.run("PRAGMA max_page_count = " + pages.value().rows[0]["page_count"].dump()).ok());
  // A value of 100000 bytes needs pages of its own, so it cannot fit into free space on the pages
  // already in use.
  auto full = db.run("INSERT INTO t VALUES ($1)", json::array({std::string(100000, 'x')}));
  ASSERT_FALSE(full.ok());
  EXPECT_EQ(full.error().message, "database or disk is full");
  EXPECT_EQ(db.run("SELECT x FROM t").value().rows.dump(), R"([{"x":"kept"}])");
}

TEST(Connection, RowsStopOnceTheirTextWouldPassTheBound) {
  auto db = memory_db();
  db.run("CREATE TABLE t (b BLOB, s TEXT)");
  // With both columns the first row counts 2 + 5 + 4002 + 5 + 3 = 4017 and the second 57, together
  // 4074, which is under the 8000 allowed below.
  db.run("INSERT INTO t VALUES (zeroblob(1000), 'x'), (zeroblob(10), 'y')");
  // Within the bound the rows are whole, as their text is no longer than counted.
  auto all = db.run("SELECT b, s FROM t", json::array(), 8000);
  ASSERT_TRUE(all.ok()) << all.error().message;
  EXPECT_LE(all.value().rows.dump().size(), 8000u);
  // A blob byte counts as up to four characters of its number list.
  for (const auto* query : {"SELECT b FROM t", "SELECT zeroblob(2000)", "SELECT printf('%.*c', 5000, 'x')"}) {
    // Each query passes 3000 on its first row: the stored blob counts 2 + 5 + 4002 = 4009, the
    // other two at least 8000 and 5000.
    auto r = db.run(query, json::array(), 3000);
    ASSERT_FALSE(r.ok()) << query;
    EXPECT_NE(r.error().message.find("too large to send to the page"), std::string::npos) << r.error().message;
  }
  // Without a bound nothing changes.
  EXPECT_TRUE(db.run("SELECT zeroblob(2000)").ok());
}

TEST(Connection, ParametersOfSeveralStatementsCountTogether) {
  auto db = memory_db();
  ASSERT_TRUE(db.run("CREATE TABLE t (x)").ok());
  EXPECT_TRUE(db.run("INSERT INTO t VALUES ($1); INSERT INTO t VALUES ($2);", json::array({1, 2})).ok());
  // $1 in both statements makes one used number for two values. This shows only after both inserts
  // have run, so the savepoint has to undo them.
  auto extra = db.run("INSERT INTO t VALUES ($1); INSERT INTO t VALUES ($1);", json::array({1, 2}));
  ASSERT_FALSE(extra.ok());
  EXPECT_EQ(extra.error().message, "wrong parameter count: 2 values given but the statements use 1");
  // The two rows are those of the earlier, successful call.
  EXPECT_EQ(db.run("SELECT count(*) AS n FROM t").value().rows[0]["n"], 2);
}

}  // namespace
}  // namespace aul::database
