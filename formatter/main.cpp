// fresh_ntfs: the installed program; the run itself is fresh_ntfs_main().
#include "fresh_ntfs.h"

int main(int argc, char **argv)
{
    return fresh_ntfs_main(argc, argv);
}
