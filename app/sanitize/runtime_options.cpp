// Sanitized builds only: the sanitizers' run-time options, built into each program
// so that a test run by hand behaves as one run by the scripts. ASAN_OPTIONS still
// overrides them.
//
// intercept_tls_get_addr=0: GCC 12's runtime records the thread-local block that a
// loaded library allocates on first use, and guesses the block's bounds from a
// header that older C libraries put in front of it. Today's blocks come from plain
// malloc: whenever one starts 16 bytes into a page, as the main thread's block of
// Mesa's LLVM does in most exits on some machines, the guess takes the allocator's
// own chunk header for bounds, and LeakSanitizer's tracer dies reading them
// ("Tracer caught signal 11"). Without the interception those blocks are still
// searched: they are heap chunks reached from the thread's table of blocks.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
