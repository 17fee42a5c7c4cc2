#pragma once
// Secrets of the interface (the account's token pair) in the system's secret
// store, through the Secret Service: secret_get, secret_set, secret_delete.
// Items carry the schema "org.aulavera.app" and one attribute, "key".
// Where no store answers, the plain calls fail with "secret store: <reason>";
// secret_set then keeps the value in this process's memory until it exits
// (answering {"kept": "memory", "reason"}), and secret_get gives it back, so a
// page loaded again keeps its sign-in. secret_delete drops it.
#include <chrono>
#include <optional>
#include <string>

#include "commands/dispatcher.hpp"

namespace aul::commands {

inline constexpr const char* kSecretSchemaName = "org.aulavera.app";

// The plain operations; each blocks its thread until the store answers or
// `timeout` has passed (a store waiting on a user prompt would never answer
// on a machine without one).
inline constexpr std::chrono::milliseconds kSecretTimeout{15000};

Result<std::optional<std::string>> secret_lookup(const std::string& key,
                                                 std::chrono::milliseconds timeout = kSecretTimeout);
Status secret_store(const std::string& key, const std::string& value,
                    std::chrono::milliseconds timeout = kSecretTimeout);
// Removing a key that has no item succeeds.
Status secret_clear(const std::string& key, std::chrono::milliseconds timeout = kSecretTimeout);

void add_secret_commands(CommandDispatcher& dispatcher);

}  // namespace aul::commands
