/* The floor of decoding: libtiff alone, reading every strip or tile of each
 * file's first IFD into one buffer in a tight loop, with nothing else done.
 * Stops with status 1 at the first piece that does not decode, so that a
 * floor that read nothing cannot pass for a fast one.
 *   decode_floor FILE... */
#include <stdio.h>
#include <stdlib.h>
#include <tiffio.h>

int main(int argc, char** argv) {
    void* buffer = NULL;
    tmsize_t capacity = 0;
    unsigned long long pieces = 0;
    for (int i = 1; i < argc; ++i) {
        TIFF* tiff = TIFFOpen(argv[i], "r");
        if (tiff == NULL) return 1;
        int tiled = TIFFIsTiled(tiff);
        tmsize_t size = tiled ? TIFFTileSize(tiff) : TIFFStripSize(tiff);
        if (size > capacity) {
            free(buffer);
            buffer = malloc((size_t)size);
            capacity = size;
            if (buffer == NULL) return 1;
        }
        uint32_t count = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
        for (uint32_t k = 0; k < count; ++k) {
            tmsize_t got = tiled ? TIFFReadEncodedTile(tiff, k, buffer, size)
                                 : TIFFReadEncodedStrip(tiff, k, buffer, size);
            if (got < 0) return 1;
        }
        pieces += count;
        TIFFClose(tiff);
    }
    printf("%llu\n", pieces);
    free(buffer);
    return 0;
}
