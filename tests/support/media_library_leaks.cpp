// What the media libraries leave behind at exit, not this project's leaks: the H.265 encoder keeps tables
// of its own, and GLib drops the first block of its quark table, made while it loads, once GStreamer's
// plug-ins have outgrown it. Linked into the test programs that run GStreamer.
//
// GLib is built without frame pointers, so the fast unwinder stops inside it; the full one shows who
// allocated, which is what tells a library's own memory from a leak of this project's.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libx265.so\nleak:_dl_init\n";
}
