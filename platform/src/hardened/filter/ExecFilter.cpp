// The seccomp filter that keeps a process holding the product's group from running any program
// and from making executable memory of anything but the files its loader maps.
#include "hardened/filter/ExecFilter.h"

#include <cerrno>
#include <cstddef>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Platform {

namespace {

// The low 32 bits of a call's argument (prot, flags and shmflg are ints).
constexpr unsigned argument(int index)
{
    return unsigned(offsetof(seccomp_data, args)) + 8 * unsigned(index);
}

} // namespace

bool ExecFilter::install(int error, bool allThreads)
{
#if defined(__x86_64__)
    constexpr unsigned kX32Calls = 0x40000000;
    // MAP_SHARED_VALIDATE includes MAP_SHARED's bit.
    constexpr unsigned kAnonymousOrShared = MAP_ANONYMOUS | MAP_SHARED;
    const unsigned deny = SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA);
    // Jumps go forward only, counted from the next instruction; the comments name where they land.
    sock_filter program[] = {
        /* 0 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        /* 1 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        /* 2 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        /* 3 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        /* 4 */ BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, kX32Calls, 16, 0),          // deny
        /* 5 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_execve, 15, 0),        // deny
        /* 6 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_execveat, 14, 0),      // deny
        /* 7 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_mmap, 4, 0),           // mmap
        /* 8 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_mprotect, 7, 0),       // prot
        /* 9 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_pkey_mprotect, 6, 0),  // prot
        /* 10 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_shmat, 7, 0),         // shmat
        /* 11 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        /* 12 mmap */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(2)),
        /* 13 */ BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, PROT_EXEC, 0, 6),          // allow
        /* 14 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(3)),
        /* 15 */ BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kAnonymousOrShared, 5, 4), // deny, allow
        /* 16 prot */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(2)),
        /* 17 */ BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, PROT_EXEC, 3, 2),          // deny, allow
        /* 18 shmat */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(2)),
        /* 19 */ BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, SHM_EXEC, 1, 0),           // deny, allow
        /* 20 allow */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        /* 21 deny */ BPF_STMT(BPF_RET | BPF_K, deny),
    };
    const sock_fprog filter = {static_cast<unsigned short>(sizeof program / sizeof program[0]), program};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    // With TSYNC a thread that cannot take the filter makes the call return its id, not 0.
    return ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, allThreads ? SECCOMP_FILTER_FLAG_TSYNC : 0,
                     &filter) == 0;
#else
    (void)error;
    (void)allThreads;
    errno = ENOSYS;
    return false;
#endif
}

} // namespace Platform
