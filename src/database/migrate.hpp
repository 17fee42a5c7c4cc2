#pragma once
// Applies a migration list to an open connection, with a bookkeeping table
// of the versions applied to that file ("_aul_migrations").
#include <string>

#include "database/connection.hpp"
#include "database/migrations.hpp"

namespace aul::database {

inline constexpr const char* kMigrationTable = "_aul_migrations";

// Lower-case hexadecimal SHA-256 of a script's text.
std::string script_checksum(const std::string& sql);

// In one transaction: records nothing twice, refuses a recorded version
// whose checksum differs from the script built in, and runs each missing
// version's script followed by its bookkeeping row. Any failure rolls the
// whole transaction back, so the file is left as it was.
Status apply_migrations(Connection& db, const MigrationList& list);

}  // namespace aul::database
