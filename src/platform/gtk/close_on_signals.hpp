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
