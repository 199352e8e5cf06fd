// Judging whether only root can change a file and the folders above it.
#include "platform/hardened/RootOwnedPath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Why the entry at `path` (not followed if a link) is not root's alone, or empty.
std::string entryRefusal(const std::string &path, bool file, bool stickyAllowed)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return path + ": " + std::strerror(errno);
    if (file ? !S_ISREG(status.st_mode) : !S_ISDIR(status.st_mode))
        return path + (file ? " is not a regular file" : " is not a folder");
    if (status.st_uid != 0)
        return path + " is owned by uid " + std::to_string(status.st_uid);
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) && !(stickyAllowed && (status.st_mode & S_ISVTX)))
        return path + " is writable by others than root";
    return std::string();
}

} // namespace

RootOwnedPath RootOwnedPath::library(const char *name)
{
    RootOwnedPath judged;
    if (!std::strchr(name, '/')) {
        judged.m_path = name;
        return judged;
    }
    char resolved[PATH_MAX];
    if (!::realpath(name, resolved)) {
        judged.m_path = name;
        judged.m_refusal = std::string(name) + ": " + std::strerror(errno);
        judged.m_found = false;
        return judged;
    }
    judged.m_path = resolved;
    judged.judge(0);
    return judged;
}

RootOwnedPath RootOwnedPath::executable()
{
    RootOwnedPath judged;
    char link[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", link, sizeof link - 1);
    struct stat running {};
    struct stat named {};
    if (length <= 0 || ::stat("/proc/self/exe", &running) != 0) {
        judged.m_refusal = "the kernel does not name the executable";
        return judged;
    }
    judged.m_path.assign(link, size_t(length));
    // The path the kernel gives must still name the running file (it is gone or replaced
    // otherwise).
    if (::lstat(judged.m_path.c_str(), &named) != 0 || named.st_dev != running.st_dev
        || named.st_ino != running.st_ino) {
        judged.m_refusal = judged.m_path + " is no longer the running executable";
        return judged;
    }
    judged.judge(3);
    return judged;
}

void RootOwnedPath::judge(int strictFolders)
{
    m_refusal = entryRefusal(m_path, true, false);
    std::string folder = m_path;
    for (int level = 0; m_refusal.empty() && folder != "/"; ++level) {
        const size_t slash = folder.rfind('/');
        folder = slash == 0 ? std::string("/") : folder.substr(0, slash);
        m_refusal = entryRefusal(folder, false, level >= strictFolders);
    }
}

} // namespace Platform
