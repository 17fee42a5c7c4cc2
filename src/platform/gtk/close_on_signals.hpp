#pragma once
// SIGTERM (a session logging out, `kill`), SIGINT (Ctrl+C in a terminal) and
// SIGHUP (the terminal gone) end the program the way its window's close button
// does, so what the page stored reaches the disk and downloads stop as on any
// close. GLib notes the signal and the main loop runs the close; nothing runs
// inside the signal handler itself.
#include <array>
#include <functional>

#include <glib.h>

namespace aul::platform::gtk {

// WebKit's processes share the program's process group and session: Ctrl+C in
// a terminal, or a session that ends, signals them together with the program,
// and a network process that dies at once loses what the page stored last.
// Called before any thread or process starts: the three signals are blocked
// in this thread, so in every thread and process started after it, and reach
// the program through a thread of their own, where CloseOnSignals takes them.
// WebKit's processes then end when the program closes them.
void keep_close_signals_from_children();

class CloseOnSignals {
 public:
  // `close` runs once, on the main loop, at the first of these signals.
  explicit CloseOnSignals(std::function<void()> close);
  // Gives the signals their default action back.
  ~CloseOnSignals();
  CloseOnSignals(const CloseOnSignals&) = delete;
  CloseOnSignals& operator=(const CloseOnSignals&) = delete;

  // Signals seen so far, the first included.
  int received() const { return received_; }

 private:
  struct Watch {
    CloseOnSignals* self = nullptr;
    int signal = 0;
    guint source = 0;
  };
  static gboolean on_signal(gpointer data);

  std::function<void()> close_;
  int received_ = 0;
  std::array<Watch, 3> watches_;
};

}  // namespace aul::platform::gtk
