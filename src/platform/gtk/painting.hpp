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
void choose_painting(const std::string& dri_dir);

}  // namespace aul::platform::gtk
