#pragma once
// The SQL plug-in: "plugin:sql|load", "execute", "select", "close" over
// SQLite, for the database URL of the migration list only.
#include <memory>

#include "commands/dispatcher.hpp"
#include "database/migrations.hpp"
#include "lib/plugin.hpp"

namespace aul::database {

std::shared_ptr<Plugin> make_sql_plugin(MigrationList migrations, std::shared_ptr<const commands::AppHandle> app);

}  // namespace aul::database
