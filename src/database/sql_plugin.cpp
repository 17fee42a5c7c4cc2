#include "database/sql_plugin.hpp"

namespace aul::database {

namespace {

// Until the SQLite plug-in lands, every call is refused as unknown.
class UnbuiltSqlPlugin : public Plugin {
 public:
  std::string name() const override { return "sql"; }
  bool invoke(const std::string&, const nlohmann::json&, std::shared_ptr<platform::Reply>) override { return false; }
};

}  // namespace

std::shared_ptr<Plugin> make_sql_plugin(MigrationList, std::shared_ptr<const commands::AppHandle>) {
  return std::make_shared<UnbuiltSqlPlugin>();
}

}  // namespace aul::database
