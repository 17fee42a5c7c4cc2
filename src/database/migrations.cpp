/*
 * Holds the schema script as one string of SQL statements and hands it out as a one-entry list
 * together with the database URL. apply_migrations runs the statements top to bottom in one
 * transaction, so their order matters: the journal-mode line comes before any write, and settings
 * is created before its default rows. IF NOT EXISTS and OR IGNORE let the script run over tables
 * and rows that are already there without replacing them.
 */
#include "database/migrations.hpp"

namespace aul::database {

namespace {

// Version 1, "init". Its text is checksummed into every database file: never
// edit it; add a new migration instead.
constexpr const char* kInitSchema =
    "PRAGMA journal_mode=WAL;\n"
    "CREATE TABLE IF NOT EXISTS fasciculos (\n"
    "  slug TEXT PRIMARY KEY,\n"
    "  title TEXT NOT NULL,\n"
    "  content_type TEXT NOT NULL DEFAULT 'fasciculo',\n"
    "  grado INTEGER,\n"
    "  manifest_version TEXT,\n"
    "  data_json TEXT NOT NULL,\n"
    "  downloaded_at INTEGER NOT NULL,\n"
    "  size_bytes INTEGER NOT NULL DEFAULT 0,\n"
    "  status TEXT NOT NULL DEFAULT 'downloading'\n"
    ");\n"
    "CREATE TABLE IF NOT EXISTS actividades (\n"
    "  slug TEXT NOT NULL,\n"
    "  fasciculo_slug TEXT NOT NULL,\n"
    "  secuencia INTEGER,\n"
    "  numero INTEGER,\n"
    "  data_json TEXT NOT NULL,\n"
    "  PRIMARY KEY (slug, fasciculo_slug),\n"
    "  FOREIGN KEY (fasciculo_slug) REFERENCES fasciculos(slug)\n"
    ");\n"
    "CREATE INDEX IF NOT EXISTS idx_actividades_fasciculo ON actividades(fasciculo_slug, secuencia, numero);\n"
    "CREATE TABLE IF NOT EXISTS assets (\n"
    "  remote_url TEXT PRIMARY KEY,\n"
    "  local_path TEXT NOT NULL,\n"
    "  fasciculo_slug TEXT NOT NULL,\n"
    "  kind TEXT NOT NULL,\n"
    "  size_bytes INTEGER NOT NULL DEFAULT 0,\n"
    "  downloaded_at INTEGER NOT NULL,\n"
    "  FOREIGN KEY (fasciculo_slug) REFERENCES fasciculos(slug)\n"
    ");\n"
    "CREATE INDEX IF NOT EXISTS idx_assets_fasciculo ON assets(fasciculo_slug);\n"
    "CREATE TABLE IF NOT EXISTS progreso (\n"
    "  device_id TEXT NOT NULL,\n"
    "  actividad_slug TEXT NOT NULL,\n"
    "  fasciculo_slug TEXT NOT NULL,\n"
    "  completed_pages_json TEXT DEFAULT '{}',\n"
    "  answers_json TEXT DEFAULT '{}',\n"
    "  completed_at INTEGER,\n"
    "  updated_at INTEGER NOT NULL,\n"
    "  synced_at INTEGER,\n"
    "  PRIMARY KEY (device_id, actividad_slug)\n"
    ");\n"
    "CREATE INDEX IF NOT EXISTS idx_progreso_pending ON progreso(synced_at) WHERE synced_at IS NULL;\n"
    "CREATE TABLE IF NOT EXISTS settings (\n"
    "  key TEXT PRIMARY KEY,\n"
    "  value TEXT NOT NULL\n"
    ");\n"
    "INSERT OR IGNORE INTO settings VALUES ('font_size', '1.0');\n"
    "INSERT OR IGNORE INTO settings VALUES ('contrast', 'normal');\n"
    "INSERT OR IGNORE INTO settings VALUES ('playback_rate', '1.0');\n"
    "INSERT OR IGNORE INTO settings VALUES ('zoom', '1.0');\n"
    "INSERT OR IGNORE INTO settings VALUES ('onboarding_done', 'false');\n"
    "INSERT OR IGNORE INTO settings VALUES ('device_id', '');\n";

}  // namespace

// Each call builds a fresh list, so a caller may change its own copy. A further migration goes in
// as another entry with a number of its own, since the version is the primary key of the
// bookkeeping table; a file that already records 1 then runs only the added script.
MigrationList aulavera_migrations() { return {"sqlite:aulavera.db", {{1, "init", kInitSchema}}}; }

}  // namespace aul::database
