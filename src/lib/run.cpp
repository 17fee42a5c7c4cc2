#include "lib/run.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

#include "database/migrations.hpp"
#include "database/sql_plugin.hpp"
#include "download/http_client.hpp"
#include "lib/app_context.hpp"
#include "lib/command_table.hpp"
#include "lib/invoke_router.hpp"
#include "platform/app_paths.hpp"
#include "platform/asset_scheme.hpp"
#include "platform/instance_lock.hpp"
#include "platform/worker_pool.hpp"
#include "stream/stream.hpp"

namespace aul {

namespace {

// A program that is closing still holds the folder for a moment.
constexpr int kLockWaitMs = 1500;

[[noreturn]] void fail(const std::string& message) { exit_startup_failure(message); }

// Resolves the data directory on every call, as the commands expect.
class DataDirHandle : public commands::AppHandle {
 public:
  Result<std::filesystem::path> app_data_dir() const override { return platform::app_data_dir(); }
};

platform::LaunchOptions launch_options(int argc, char** argv) {
  platform::LaunchOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--automation") == 0) options.automation = true;
  }
  return options;
}

}  // namespace

void run(int argc, char** argv) {
  try {
    // Before anything opens the database: a second program on the same folder stops here.
    std::optional<platform::InstanceLock> instance;
    if (auto dir = platform::app_data_dir()) {
      instance.emplace(platform::InstanceLock::acquire(dir.value(), std::chrono::milliseconds(kLockWaitMs)));
      if (instance->state() == platform::InstanceLock::State::Taken) {
        std::fprintf(stderr, "%s\n", platform::kAlreadyRunningMessage);
        std::fflush(stderr);
        platform::show_message(platform::kAlreadyRunningMessage);
        std::exit(0);
      }
      if (instance->state() == platform::InstanceLock::State::Unavailable) {
        std::fprintf(stderr, "no instance lock on %s: %s\n", dir.value().c_str(), instance->reason().c_str());
      }
    }
    auto app = platform::make_application();
    auto handle = std::make_shared<const DataDirHandle>();

    const std::string media_endpoint = stream::register_stream_scheme(*app, handle);

    auto dispatcher = command_dispatcher({handle, &platform::WorkerPool::shared()});

    const AppContext ctx = startup_context_or_exit(InterfaceAssets::built_in());

    auto router = std::make_shared<InvokeRouter>(dispatcher, ctx.config.granted);
    const auto sql = database::make_sql_plugin(database::aulavera_migrations(), handle);
    router->add_plugin(sql);
    router->add_plugin(make_app_plugin(ctx.config.version));
    app->set_invoke_handler([router](platform::Invocation call) { router->route(call); });
    // The book portal's pages are shown in a frame; the policy admits the same origin.
    app->allow_frame_origin(origin_of(ctx.config.portal_base_url));

    const InterfaceAssets* assets = ctx.assets;
    const std::string policy = with_media_endpoint(ctx.config.content_security_policy, media_endpoint);
    app->set_own_origin(ctx.config.own_scheme, [assets, policy](platform::SchemeRequest req,
                                                                platform::SchemeResponder respond) {
      respond(serve_own_origin(*assets, req.path, policy));
    });

    const auto folders = ctx.config.asset_folders;
    app->register_scheme("asset", [handle, folders](platform::SchemeRequest req, platform::SchemeResponder respond) {
      // File reads stay off the main thread.
      platform::WorkerPool::shared().post([handle, folders, req = std::move(req), respond = std::move(respond)] {
        auto dir = handle->app_data_dir();
        if (!dir) {
          platform::SchemeResponse error;
          error.status = 500;
          return respond(std::move(error));
        }
        respond(platform::serve_asset_request(dir.value(), folders, req.path));
      });
    });

    platform::WindowConfig window = ctx.config.window;
    window.icon_rgba = ctx.window_icon_rgba;
    auto status = app->run(window, launch_options(argc, argv));
    // The window is gone: running transfers stop now rather than hold the exit.
    download::cancel_all_transfers();
    // The database file alone then holds every row.
    sql->shutdown();
    if (!status) fail("error while running the application: " + status.error().message);
    std::exit(0);
  } catch (const std::exception& e) {
    fail(std::string("error while running the application: ") + e.what());
  }
}

}  // namespace aul
