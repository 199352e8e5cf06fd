#pragma once

#include <string>

// Whether only root can change what a path names: the file and every folder above it up to /
// are owned by root and writable by no one else. A root-owned folder with the sticky bit (as
// /tmp) is safe above the file too, since others may add names there but not take or replace
// root's. Symbolic links are resolved first and the resolved path is what is judged and what the
// caller must use: what it names can then change only by root's hand, so the verdict still holds
// when the caller opens it. Plain C++ (no Qt): the load gate judges inside dlopen.
namespace Platform {

class RootOwnedPath
{
public:
    // A library as dlopen is asked for it. A bare name (no '/') is trusted as given: the loader
    // of a set-ID program searches for it only in the system's folders, its cache and the RPATHs
    // root wrote into the programs (it ignores LD_LIBRARY_PATH and $ORIGIN there).
    static RootOwnedPath library(const char *name);
    // The running executable as the kernel names it (/proc/self/exe), whose three folders
    // above it (MacOS, Contents and the .app of a bundle) must not be sticky either.
    static RootOwnedPath executable();

    // The path to open: resolved, or the bare name.
    const std::string &path() const { return m_path; }
    // Why others than root could change it; empty when only root can.
    const std::string &refusal() const { return m_refusal; }
    bool trusted() const { return m_refusal.empty(); }
    // False when nothing is there to judge (the name does not resolve).
    bool found() const { return m_found; }

private:
    // Judges the resolved path: the file, `strictFolders` folders above it without the sticky
    // exception, and the rest up to / with it.
    void judge(int strictFolders);

    std::string m_path;
    std::string m_refusal;
    bool m_found = true;
};

} // namespace Platform
