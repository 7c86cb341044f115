// Linked into every program of a sanitizer build, so that the options and suppressions hold
// wherever the program runs, even under a bare environment such as the end-to-end tests give.
// An ASAN_OPTIONS, LSAN_OPTIONS or UBSAN_OPTIONS of the environment still adds to them.

extern "C" {

// Any report ends the run with a failure; leaks are looked for at exit.
const char* __asan_default_options()
{
    return "halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:"
           "strict_init_order=1:check_initialization_order=1";
}

const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

// Memory that system libraries keep for the life of the process on purpose, or lose inside
// themselves; none of it is ours to free.
const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
}
