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
// A file that already records every version with its script is left
// untouched, without taking the write lock.
Status apply_migrations(Connection& db, const MigrationList& list);

// The highest version the file records as applied; 0 for none.
Result<std::int64_t> newest_recorded_version(Connection& db);

}  // namespace aul::database
