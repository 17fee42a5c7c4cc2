#include "platform/gtk/close_on_signals.hpp"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

#include <glib-unix.h>

#include "platform/gtk/main_thread.hpp"

namespace aul::platform::gtk {

namespace {

constexpr int kCloseSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

void keep_close_signals_from_children() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kCloseSignals) sigaddset(&set, signal);
  // The only thread that takes them: GLib's handler runs here and wakes the main loop.
  std::thread([set] {
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    for (;;) pause();
  }).detach();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

CloseOnSignals::CloseOnSignals(std::function<void()> close) : close_(std::move(close)) {
  for (std::size_t i = 0; i < watches_.size(); ++i) {
    watches_[i].self = this;
    watches_[i].signal = kCloseSignals[i];
    watches_[i].source = g_unix_signal_add(kCloseSignals[i], on_signal, &watches_[i]);
  }
}

CloseOnSignals::~CloseOnSignals() {
  for (const auto& watch : watches_) g_source_remove(watch.source);
}

gboolean CloseOnSignals::on_signal(gpointer data) {
  const auto* watch = static_cast<const Watch*>(data);
  CloseOnSignals* self = watch->self;
  // The watches stay: a signal left to its default action while the close
  // runs would end the program half-way through it.
  if (++self->received_ > 1) {
    std::fprintf(stderr, "[host] %s while closing; the close goes on\n", strsignal(watch->signal));
    return G_SOURCE_CONTINUE;
  }
  std::fprintf(stderr, "[host] %s; closing the window\n", strsignal(watch->signal));
  guarded("close on signal", self->close_);
  return G_SOURCE_CONTINUE;
}

}  // namespace aul::platform::gtk
