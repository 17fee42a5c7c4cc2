#pragma once
// The SQL plug-in: "plugin:sql|load", "execute", "select", "close" over
// SQLite, for the database URL of the migration list only.
//
// Arguments and answers (JSON):
//   load    {db}                 -> db, the same text
//   execute {db, query, values}  -> [rowsAffected, lastInsertId]
//   select  {db, query, values}  -> [{column: value, ...}, ...]
//   close   {db?}                -> true
// `db` must be the list's URL ("sqlite:aulavera.db"), else the call rejects
// with "unknown database: {db}". `values` may be left out (no parameters).
// The file is the URL's name inside the application data directory. The
// first load after start or after a close opens the file and applies the
// migrations; a load while open answers at once. Statements on a database
// that is not open reject with "database not loaded: {db}".
//
// A close, and the plug-in's shutdown when the window has closed, fold the
// write-ahead log into the file first, so the file alone holds every row.
// The data folder and the file are the user's alone (0700 and 0600).
//
// Every call runs off the main thread on one serial queue, so calls take
// effect one at a time in the order they arrived. Errors reject with
// SQLite's message; see Connection::run for parameters and type mapping.
//
// A call holds one statement (white space, semicolons and comments may
// follow it) and commits by itself: transaction control and several
// statements are refused, and a statement running past `statement_bound`
// is stopped with an error, so the calls queued behind it go on.
#include <chrono>
#include <memory>

#include "commands/dispatcher.hpp"
#include "database/connection.hpp"
#include "database/migrations.hpp"
#include "lib/plugin.hpp"

namespace aul::database {

std::shared_ptr<Plugin> make_sql_plugin(MigrationList migrations, std::shared_ptr<const commands::AppHandle> app,
                                        std::chrono::milliseconds statement_bound = Connection::kStatementBound);

}  // namespace aul::database
