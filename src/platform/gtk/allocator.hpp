#pragma once
// Which allocator WebKit's processes use.

namespace aul::platform::gtk {

// WebKit's own allocator hands freed pages back to the system within a
// fraction of a second, so every screen the page builds anew faults its
// memory in afresh: half of a route change's page faults, tens of
// milliseconds on a virtual machine. The system allocator keeps freed pages
// for reuse. Its hardening is against hostile script, and the page only ever
// runs the program's own script (the interface's content security policy).
// Chosen through the variable WebKit's processes read; a value already set
// is kept. Call before any thread starts: it changes the environment.
void choose_allocator();

}  // namespace aul::platform::gtk
