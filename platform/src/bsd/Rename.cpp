// renamex_np over Linux's renameat2, whose RENAME_NOREPLACE is RENAME_EXCL.
#include <mac/stdio.h>

#include <cerrno>
#include <fcntl.h>

extern "C" int renamex_np(const char *from, const char *to, unsigned int flags)
{
    if ((flags & ~unsigned(RENAME_EXCL)) != 0) {
        errno = EINVAL;
        return -1;
    }
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, (flags & RENAME_EXCL) ? RENAME_NOREPLACE : 0);
}
