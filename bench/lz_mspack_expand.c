/* mspack_expand IN OUT: expands an SZDD file with libmspack's decoder, the peer that
 * bench/lz_vs_peers.sh times our expansion against. */

#include <mspack.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        fputs("usage: mspack_expand IN OUT\n", stderr);
        return 2;
    }
    struct msszdd_decompressor* decompressor = mspack_create_szdd_decompressor(NULL);
    if (!decompressor)
        return 1;
    const int error = decompressor->decompress(decompressor, argv[1], argv[2]);
    mspack_destroy_szdd_decompressor(decompressor);
    if (error != MSPACK_ERR_OK)
        fprintf(stderr, "mspack_expand: error %d\n", error);
    return error == MSPACK_ERR_OK ? 0 : 1;
}
