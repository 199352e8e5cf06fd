/* A library that does nothing: whether a peer maps it is all the test asks. */
int peerpreload_present(void)
{
    return 1;
}
