#!/usr/bin/env python3
"""Writes the benchmark workloads into a directory, deterministically.

W1  20,000 IFDs of 12 entries each (a multi-page bilevel fax), "II" and "MM".
W2  one IFD whose StripOffsets and StripByteCounts hold 1,000,000 LONGs each.
W3  one IFD in a sparse file of 2 GiB.
W4  5,000 small files of one IFD each, in their own folder.
W5  65,536 empty IFDs in a 4 MiB file, chained at offsets that crowded one band of
    the hash table an earlier loop check kept, and the same IFDs laid out in order.
W7  a Cloud Optimized GeoTIFF of 2 GB: a tiled image of 80,000 tiles and its
    overview of 20,000, every IFD first, then the overview's tiles, then the
    image's, row by row (a sparse file: the tiles hold zeros and are not decoded).
"""
import os
import struct
import sys


def ifd_bytes(order, start, entries, next_offset):
    """entries: (tag, type, count, raw value bytes); values over 4 bytes follow the IFD."""
    e = "<" if order == "II" else ">"
    body = struct.pack(e + "H", len(entries))
    extra = b""
    extra_at = start + 2 + 12 * len(entries) + 4
    for tag, typ, count, raw in entries:
        if len(raw) > 4:
            body += struct.pack(e + "HHII", tag, typ, count, extra_at + len(extra))
            extra += raw
        else:
            body += struct.pack(e + "HHI", tag, typ, count) + raw.ljust(4, b"\0")
    return body + struct.pack(e + "I", next_offset) + extra


def fax_page(order, length):
    e = "<" if order == "II" else ">"
    short = lambda v: struct.pack(e + "H", v)
    long_ = lambda v: struct.pack(e + "I", v)
    rational = struct.pack(e + "II", 200, 1)
    return [(254, 4, 1, long_(2)), (256, 3, 1, short(1728)), (257, 3, 1, short(length)),
            (258, 3, 1, short(1)), (259, 3, 1, short(4)), (262, 3, 1, short(0)),
            (273, 4, 1, long_(8)), (278, 4, 1, long_(length)), (279, 4, 1, long_(0)),
            (282, 5, 1, rational), (283, 5, 1, rational), (296, 3, 1, short(2))]


def chain(order, pages):
    e = "<" if order == "II" else ">"
    out = bytearray(order.encode() + struct.pack(e + "HI", 42, 8))
    offset = 8
    sizes = [len(ifd_bytes(order, 0, p, 0)) for p in pages]
    for k, page in enumerate(pages):
        nxt = offset + sizes[k] if k + 1 < len(pages) else 0
        out += ifd_bytes(order, offset, page, nxt)
        offset += sizes[k]
    return bytes(out)


def cog_workload(path):
    tile, tile_bytes = 512, 20000
    images = [(320, 250), (160, 125)]  # tiles across and down: the image, then its overview
    tile_counts = [across * down for across, down in images]
    e = "<"
    short = lambda v: struct.pack(e + "H", v)
    long_ = lambda v: struct.pack(e + "I", v)

    def entries(k, offsets, counts):
        across, down = images[k]
        return [(254, 4, 1, long_(1 if k else 0)), (256, 4, 1, long_(across * tile)),
                (257, 4, 1, long_(down * tile)), (258, 3, 1, short(8)), (259, 3, 1, short(8)),
                (262, 3, 1, short(1)), (277, 3, 1, short(1)), (322, 3, 1, short(tile)),
                (323, 3, 1, short(tile)), (324, 4, len(offsets), b"".join(map(long_, offsets))),
                (325, 4, len(counts), b"".join(map(long_, counts)))]

    # Every IFD first, the overview's tiles next, the image's last.
    sizes = [len(ifd_bytes("II", 0, entries(k, [0] * n, [0] * n), 0)) for k, n in enumerate(tile_counts)]
    data_start = 8 + sum(sizes)
    first_tile = [data_start + tile_counts[1] * tile_bytes, data_start]
    out = bytearray(b"II" + struct.pack(e + "HI", 42, 8))
    at = 8
    for k, n in enumerate(tile_counts):
        offsets = [first_tile[k] + i * tile_bytes for i in range(n)]
        nxt = at + sizes[k] if k + 1 < len(tile_counts) else 0
        out += ifd_bytes("II", at, entries(k, offsets, [tile_bytes] * n), nxt)
        at += sizes[k]
    with open(path, "wb") as f:
        f.write(out)
        f.truncate(data_start + sum(tile_counts) * tile_bytes)


def crowded_offsets(size, count):
    """Offsets of count empty IFDs (6 bytes each) whose slots, under the loop check's
    former hash ((offset * 0x9E3779B97F4A7C15) >> 32, masked to the largest table of
    4-byte slots it kept below (size + 64) / 8 bytes, with linear probing), all fall
    into one band at the start of the table."""
    slots = 16
    while 2 * slots * 4 <= (size + 64) // 8:
        slots *= 2
    band = count // 8 + 1
    while True:
        offsets = []
        for at in range(8, size - 5):
            slot = ((at * 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF) >> 32 & (slots - 1)
            if slot < band and (not offsets or at >= offsets[-1] + 6):
                offsets.append(at)
                if len(offsets) == count:
                    return offsets
        band *= 2


def empty_ifd_chain(order, size, offsets, last_next=0):
    """Empty IFDs at the offsets, each pointing at the next; the last at last_next."""
    e = "<" if order == "II" else ">"
    out = bytearray(size)
    out[0:8] = order.encode() + struct.pack(e + "HI", 42, offsets[0])
    for k, at in enumerate(offsets):
        nxt = offsets[k + 1] if k + 1 < len(offsets) else last_next
        out[at:at + 6] = struct.pack(e + "HI", 0, nxt)
    return bytes(out)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for order in ("II", "MM"):
        pages = [fax_page(order, 1000 + k % 1200) for k in range(20000)]
        with open(os.path.join(folder, f"w1_{order.lower()}.tif"), "wb") as f:
            f.write(chain(order, pages))

    e = "<"
    n = 1_000_000
    offsets = struct.pack(e + f"{n}I", *range(0, 8 * n, 8))
    counts = struct.pack(e + f"{n}I", *([8] * n))
    entries = [(256, 3, 1, struct.pack(e + "H", 1000)), (257, 3, 1, struct.pack(e + "H", 1000)),
               (273, 4, n, offsets), (279, 4, n, counts)]
    with open(os.path.join(folder, "w2.tif"), "wb") as f:
        f.write(chain("II", [entries]))

    with open(os.path.join(folder, "w3.tif"), "wb") as f:
        f.write(chain("II", [fax_page("II", 2200)]))
        f.truncate(2 << 30)

    size, count = 4 << 20, 1 << 16
    with open(os.path.join(folder, "w5_crowded.tif"), "wb") as f:
        f.write(empty_ifd_chain("II", size, crowded_offsets(size, count)))
    with open(os.path.join(folder, "w5_ordered.tif"), "wb") as f:
        f.write(empty_ifd_chain("II", size, [8 + 6 * k for k in range(count)]))

    # Fixity: files of random bytes behind a sound header, one of 1 GiB (read
    # in pieces) and eight of 48 MiB (each read whole), for --hash against
    # sha256sum on the same files.
    header = chain("II", [fax_page("II", 2200)])
    with open(os.path.join(folder, "w6_large.tif"), "wb") as f:
        f.write(header)
        for _ in range(1024):
            f.write(os.urandom(1 << 20))
    whole = os.path.join(folder, "w6")
    os.makedirs(whole, exist_ok=True)
    for i in range(8):
        with open(os.path.join(whole, f"scan{i}.tif"), "wb") as f:
            f.write(header)
            f.write(os.urandom(48 << 20))

    cog_workload(os.path.join(folder, "w7_cog.tif"))

    small = os.path.join(folder, "w4")
    os.makedirs(small, exist_ok=True)
    page = chain("MM", [fax_page("MM", 2200)])
    for i in range(5000):
        with open(os.path.join(small, f"page{i:05d}.tif"), "wb") as f:
            f.write(page)


if __name__ == "__main__":
    main(sys.argv[1])
