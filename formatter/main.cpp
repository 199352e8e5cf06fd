#include "fresh_ntfs.h"

int main(int argc, char **argv)
{
    return fresh_ntfs_main(argc, argv);
}
