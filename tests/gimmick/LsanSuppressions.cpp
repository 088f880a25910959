// The enemies' face texts look their font up through fontconfig, which keeps its configuration
// for the life of the process; LeakSanitizer would report that cache at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }
