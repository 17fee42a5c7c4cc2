#pragma once

namespace aul {

// Start-up: registrations on the platform layer, the generated context on a
// thread of its own, then the event loop. Exits with 101 on any failure.
[[noreturn]] void run(int argc, char** argv);

}  // namespace aul
