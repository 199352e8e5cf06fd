#pragma once

/* The process calls of macOS's libproc that the service uses: the ids of the running processes
 * and the executable each one runs, as the kernel knows it, never as the process describes
 * itself (its name or command line). On the simulated Mac an executable inside the machine's
 * root is given by its macOS path; one outside it by its host path. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PROC_PIDPATHINFO_SIZE 1024     /* the smallest buffer proc_pidpath accepts (MAXPATHLEN) */
#define PROC_PIDPATHINFO_MAXSIZE 4096  /* the largest one it accepts, and a size to use */

/* Fills buffer (buffersize bytes) with the ids of running processes, as int values. Returns how
 * many it wrote; with a NULL buffer, how many processes there are now (the caller leaves room for
 * a few more); -1 with errno set on failure. */
int proc_listallpids(void *buffer, int buffersize);

/* Writes the path of the executable process pid runs, zero-terminated, into buffer: also when
 * that file has been removed since the process started (the path it had). Returns the path's
 * length; 0 with errno set when there is no such process (ESRCH), it may not be inspected
 * (EPERM), or buffersize is below PROC_PIDPATHINFO_SIZE (ENOMEM) or above
 * PROC_PIDPATHINFO_MAXSIZE (EOVERFLOW). */
int proc_pidpath(int pid, void *buffer, uint32_t buffersize);

#ifdef __cplusplus
}
#endif
