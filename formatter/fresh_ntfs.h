#pragma once

/* Entry points of the fresh_ntfs formatter. The installed program's main() only calls
 * fresh_ntfs_main(); tests call the same code in process. */

struct ntfs_device_operations;

#ifdef __cplusplus
extern "C" {
#endif

/* Runs the formatter with a command line (argv[0] is the program name): formats the device and
 * returns the exit status, 0 when the volume is complete and synced, else 1. */
int fresh_ntfs_main(int argc, char **argv);

/* As fresh_ntfs_main, with every device access made through the given operations table (the
 * libntfs-3g struct ntfs_device_operations signatures) instead of the standard one. Tests wrap
 * the standard table to make a chosen write fail or come up short, or the sync fail. */
int fresh_ntfs_main_with_ops(int argc, char **argv, struct ntfs_device_operations *ops);

/* The standard operations table for block devices, for tests that wrap some of its slots. */
struct ntfs_device_operations *fresh_ntfs_standard_device_ops(void);

#ifdef __cplusplus
}
#endif
