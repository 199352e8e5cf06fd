// Shared by the planted libraries: loading one leaves a marker file, "planted-code-ran" in the
// user's home, before anything asks it for anything, as code of a user's choosing would run. The
// marker names the effective group the code ran with.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

__attribute__((constructor)) static void leavePlantedMarker()
{
    if (const char *home = std::getenv("HOME")) {
        if (FILE *file = std::fopen((std::string(home) + "/planted-code-ran").c_str(), "a")) {
            std::fprintf(file, "egid %u\n", unsigned(::getegid()));
            std::fclose(file);
        }
    }
}
