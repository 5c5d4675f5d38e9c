// Built into every executable of a sanitizer build: the runtime's defaults, so
// the tests, the game and the tools behave the same however they are started.
// See cmake/NovaSanitize.cmake for why the graphics driver is preloaded.
extern "C" {
// The preloaded driver comes before the runtime among the loaded libraries.
const char* __asan_default_options() { return "detect_leaks=1:verify_asan_link_order=0"; }
}
