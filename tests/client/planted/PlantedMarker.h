// Shared by the planted plug-ins: loading one leaves a marker file (the path in BM_PLANTED_MARKER)
// before Qt asks it for anything, as code of a user's choosing would run.
#pragma once

#include <cstdio>
#include <cstdlib>

__attribute__((constructor)) static void leavePlantedMarker()
{
    if (const char *path = std::getenv("BM_PLANTED_MARKER")) {
        if (FILE *file = std::fopen(path, "w")) {
            std::fputs("plug-in loaded\n", file);
            std::fclose(file);
        }
    }
}
