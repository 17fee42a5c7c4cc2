#pragma once
// How WebKit paints the page: with the GPU where there is one, else with the CPU.
#include <string>

namespace aul::platform::gtk {

// Whether `dri_dir` holds a GPU render node ("renderD128" and so on).
bool has_render_node(const std::string& dri_dir);

// Without a render node, GL is Mesa's software rasteriser, and WebKit's GPU
// painting compiles its shaders with it at the first frame: seconds on a cold
// start. WebKit's CPU painting has no such cost, so it is chosen then, through
// the variable WebKit's processes read. A value already set is kept ("0" keeps
// GPU painting). Call before any thread starts: it changes the environment.
//
// CPU painting takes a fresh, zeroed buffer for every tile it repaints.
// WebKit's own allocator hands freed pages back to the system between frames,
// so each repaint faulted them in again: about a third of the page process's
// main-thread time on a booklet page turn. With CPU painting, WebKit's
// processes are therefore told to allocate with the C library, which keeps
// them ("Malloc", unless already set). That also drops the allocator's own
// hardening against exploits of page scripts; the page runs only the
// program's built-in, hash-pinned scripts.
void choose_painting(const std::string& dri_dir);

}  // namespace aul::platform::gtk
