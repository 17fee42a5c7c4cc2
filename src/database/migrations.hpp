#pragma once
// The schema migrations the SQL plug-in applies when the interface first
// loads the database. The host itself opens no database.
#include <string>
#include <vector>

namespace aul::database {

struct Migration {
  int version;
  std::string description;
  std::string sql;  // statements, each ending with ";"
};

struct MigrationList {
  std::string database_url;  // "sqlite:aulavera.db"
  std::vector<Migration> migrations;
};

MigrationList aulavera_migrations();

}  // namespace aul::database
