#pragma once

// The stand-in of the hardened runtime's rules that nothing the user names runs with the product's
// group and that no memory becomes executable but the files the loader maps. While a program runs
// set-group-ID (its effective or saved group differs from its real one), a spawner is forked first
// that gives the group up and then starts every child for it, and the kernel denies the program
// itself, in all its threads whoever calls them (Qt, a library's helper, D-Bus's unixexec:
// transport): execve and execveat; mmap of executable memory that is anonymous or shared (a JIT's
// pages, a file mapped both writable and executable); mprotect and pkey_mprotect adding execute
// permission; System V shared memory attached executable. Qt is then told to need none of it: the
// QML engine and regular expressions run interpreted, the xcb platform loads no GL integration and
// no compiled-shader cache is kept (the client's scene graph is the software one). A library that
// needs an executable stack or text relocations fails to load. Platform::UserGroupProcess starts
// its children through the spawner; so a program run from it, the program itself started anew
// included, holds only the user's groups, and a set-group-ID file it starts gets that group from
// the file again. Where the groups are equal this does nothing.
namespace Platform {

class ExecGuard
{
public:
    // Call first thing in main, before any thread exists and before anything reads the
    // environment or starts a program. Where the spawner or the filter cannot be had, the group is
    // given up for good instead (and said so on standard error), never kept unguarded.
    static void enter();
};

} // namespace Platform
