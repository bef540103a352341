#!/usr/bin/env python3
"""Writes the decoding workload into a directory, deterministically, with
libtiff's tools (ppm2tiff, tiffcp), as Debian ships them.

D   42 files of about 10 to 30 MB: an RGB image of three sizes (a gradient with
    noise, as a scan has) in none, LZW, Deflate, JPEG, PackBits and ZSTD, each in
    strips of 64 rows and in tiles of 256 x 256, and a bilevel page of noise in
    G4, in strips and in tiles. decode.list names them, one a line.
"""
import os
import random
import subprocess
import sys

RGB_SIZES = [(2400, 2000), (2800, 2400), (3200, 2600)]
BILEVEL_SIZES = [(9600, 8000), (11200, 9600), (12800, 10400)]
# JPEG at quality 95, as an archive keeps its masters when it keeps them in JPEG.
CODECS = {"none": "none", "lzw": "lzw", "zip": "zip", "jpeg": "jpeg:95", "packbits": "packbits", "zstd": "zstd"}


def noise_rows(width, channels, count, spread, seed):
    """count rows of width pixels: a gradient across, plus noise of spread levels."""
    r = random.Random(seed)
    rows = []
    for _ in range(count):
        row = bytearray(width * channels)
        for x in range(width):
            for c in range(channels):
                row[x * channels + c] = (x * 255 // width + c * 40 + r.randrange(spread)) & 255
        rows.append(bytes(row))
    return rows


def write_ppm(path, width, height):
    rows = noise_rows(width, 3, 61, 12, width)
    # Each row a shifted copy of one of the noise rows: a gradient down as well.
    shifts = [bytes((v + s) & 255 for v in range(256)) for s in range(256)]
    with open(path, "wb") as out:
        out.write(b"P6 %d %d 255\n" % (width, height))
        for y in range(height):
            out.write(rows[y % len(rows)].translate(shifts[y * 200 // height]))


def write_pbm(path, width, height):
    r = random.Random(height)
    rows = [bytes(r.getrandbits(8) & r.getrandbits(8) for _ in range(width // 8)) for _ in range(97)]
    with open(path, "wb") as out:
        out.write(b"P4 %d %d\n" % (width, height))
        for y in range(height):
            out.write(rows[(y * 7) % len(rows)])


def run(*args):
    subprocess.run(args, check=True)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    names = []
    for n, (width, height) in enumerate(RGB_SIZES):
        ppm = os.path.join(folder, "rgb%d.ppm" % n)
        base = os.path.join(folder, "rgb%d.tif" % n)
        write_ppm(ppm, width, height)
        run("ppm2tiff", ppm, base)
        os.remove(ppm)
        for name, codec in CODECS.items():
            strips = "d%d_%s_strips.tif" % (n, name)
            tiles = "d%d_%s_tiles.tif" % (n, name)
            run("tiffcp", "-c", codec, "-r", "64", base, os.path.join(folder, strips))
            run("tiffcp", "-c", codec, "-t", "-w", "256", "-l", "256", base, os.path.join(folder, tiles))
            names += [strips, tiles]
        os.remove(base)
    for n, (width, height) in enumerate(BILEVEL_SIZES):
        pbm = os.path.join(folder, "bw%d.pbm" % n)
        base = os.path.join(folder, "bw%d.tif" % n)
        write_pbm(pbm, width, height)
        run("ppm2tiff", pbm, base)
        os.remove(pbm)
        strips = "d%d_g4_strips.tif" % n
        tiles = "d%d_g4_tiles.tif" % n
        run("tiffcp", "-c", "g4", "-r", "512", base, os.path.join(folder, strips))
        run("tiffcp", "-c", "g4", "-t", "-w", "512", "-l", "512", base, os.path.join(folder, tiles))
        names += [strips, tiles]
        os.remove(base)
    with open(os.path.join(folder, "decode.list"), "w") as out:
        out.write("".join(name + "\n" for name in names))


if __name__ == "__main__":
    main(sys.argv[1])
