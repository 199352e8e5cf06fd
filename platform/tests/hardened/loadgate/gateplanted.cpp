// A library whose loading leaves a marker: a line appended to the file BM_GATE_MARKER names.
#include <cstdio>
#include <cstdlib>

__attribute__((constructor)) static void leaveMarker()
{
    if (const char *path = std::getenv("BM_GATE_MARKER")) {
        if (FILE *file = std::fopen(path, "a")) {
            std::fputs("loaded\n", file);
            std::fclose(file);
        }
    }
}
