/*
 * Builds the application context at start-up and ends the process if that fails. The factory runs
 * on a separate thread with a larger stack, and its outcome travels back through a StartupJob on
 * the caller's stack. A returned error and a thrown exception both end as an Error, which
 * startup_context_or_exit() turns into a message and an exit code.
 */
#include "lib/app_context.hpp"

#include <pthread.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace aul {

namespace {

// A plain round badge in the interface's accent colour; the window system
// only needs something recognisable at 32 px.
std::vector<std::uint8_t> draw_window_icon() {
  // Zeroed, so pixels outside the circle keep alpha 0 and stay transparent.
  std::vector<std::uint8_t> rgba(32 * 32 * 4, 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // 15.5 is the middle of 0 to 31. In row 15, x = 1 is about 14.5 away and falls in the ring;
      // x = 4 is about 11.5 away and gets the fill.
      const double d = std::hypot(x - 15.5, y - 15.5);
      if (d > 15.5) continue;
      auto* p = &rgba[(y * 32 + x) * 4];
      const bool ring = d > 12.5;
      p[0] = ring ? 0xFF : 0x1F;
      p[1] = ring ? 0xB3 : 0x6F;
      p[2] = ring ? 0x00 : 0xEB;
      p[3] = 0xFF;
    }
  }
  return rgba;
}

// Owned by the waiting caller; the thread may use it only because the caller joins before
// returning.
struct StartupJob {
  const InterfaceAssets* assets;
  ContextFactory factory;
  std::unique_ptr<Result<AppContext>> result;
};

void* startup_thread_main(void* arg) {
  auto* job = static_cast<StartupJob*>(arg);
  try {
    job->result = std::make_unique<Result<AppContext>>(job->factory(*job->assets));
  } catch (...) {
    job->result.reset();  // reported as a failed creation
  }
  return nullptr;
}

}  // namespace

Result<AppContext> create_generated_context(const InterfaceAssets& assets) {
  auto config = built_in_app_config();
  if (!config) return config.error();
  AppContext context;
  context.config = std::move(config.value());
  // Only the address is kept, so the assets must outlive the context.
  context.assets = &assets;
  context.window_icon_rgba = draw_window_icon();
  context.package = {context.config.product_name, context.config.version, context.config.description,
                     context.config.package_name};
  return context;
}

Result<AppContext> create_context_on_startup_thread(const InterfaceAssets& assets, ContextFactory factory) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 8 * 1024 * 1024);
  StartupJob job{&assets, factory, nullptr};
  pthread_t thread;
  const int rc = pthread_create(&thread, &attr, startup_thread_main, &job);
  pthread_attr_destroy(&attr);
  // pthread_create() returns its error number instead of setting errno.
  if (rc != 0) return Error{std::string("unable to create thread with 8MiB stack: ") + std::strerror(rc)};
  pthread_setname_np(thread, "create-context");
  pthread_join(thread, nullptr);
  // An empty result means that the factory threw.
  if (!job.result) return Error{"the generated application context failed during creation"};
  return std::move(*job.result);
}

void exit_startup_failure(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  // _Exit() runs no destructors or exit handlers and need not flush streams, so the message is
  // flushed first.
  std::fflush(stderr);
  std::_Exit(101);
}

AppContext startup_context_or_exit(const InterfaceAssets& assets, ContextFactory factory) {
  auto context = create_context_on_startup_thread(assets, factory);
  if (!context) exit_startup_failure(context.error().message);
  return std::move(context.value());
}

}  // namespace aul
