#pragma once

// getopt(3) as the BSD libc of macOS has it. Code that parses more than one argument vector in a
// process restarts the scan with restartGetopt() before each one, and passes its option string
// through GETOPT_IN_ORDER so that options are only read before the first operand (BSD order;
// glibc would otherwise move later options in front of the operands).
#include <unistd.h>

#ifdef __APPLE__
#define GETOPT_IN_ORDER(options) options
inline void restartGetopt()
{
    optreset = 1;
    optind = 1;
}
#else
#define GETOPT_IN_ORDER(options) "+" options
// glibc forgets a scan left half-way through a cluster of letters only when optind is 0.
inline void restartGetopt()
{
    optind = 0;
}
#endif
