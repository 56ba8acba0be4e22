// Leak suppressions built into this test program: Mesa keeps allocations of its own for the life of the process.
// They repeat tests/lsan.supp's Mesa lines so that they hold however the program is started.

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libOSMesa\n"
         "leak:libGL\n"
         "leak:libglapi\n"
         "leak:libLLVM\n";
}
