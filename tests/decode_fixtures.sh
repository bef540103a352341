#!/bin/sh
# Writes the real writers' files of the decode tests into the current folder:
#   sh tests/decode_fixtures.sh PYTHON SET...
# PYTHON is Debian's python3; every SET writes:
#   libtiff    s_CODEC.tif (strips of 64 rows) and t_CODEC.tif (tiles of 128 x 128),
#              written by libtiff's tools in each compression; s_jbig.tif, one
#              strip (JBIG takes the whole image)
#   pillow     p_CODEC.tif, written by Pillow (its own writer, its libtiff one for compressions)
#   one-strip  one_lzw.tif and one_jpeg.tif, the whole image in one strip
# The sources are a textured RGB image of 384 x 512 (a gradient with noise, so
# that every codec has work) and a bilevel one of the same size, written by
# python3 with no module, then turned into TIFF by ppm2tiff (rgb.tif, bw.tif).
# The Linux tests run this in their temporary folders; the Windows build runs it
# at build time, as its tests under wine have none of these writers.
set -eu
python=$1
shift
"$python" - <<'EOF'
import random
w, h = 384, 512
r = random.Random(1)
rgb = bytearray()
for y in range(h):
    for x in range(w):
        rgb += bytes(((x * 255 // w + r.randrange(8)) & 255, (y * 255 // h + r.randrange(8)) & 255, (x + y) & 255))
open('rgb.ppm', 'wb').write(b'P6 %d %d 255\n' % (w, h) + rgb)
bits = bytearray()
for y in range(h):
    for byte in range(w // 8):
        v = 0
        for x in range(byte * 8, byte * 8 + 8):
            v = (v << 1) | (1 if ((x // 13 + y // 7) % 3 == 0 or (x * y) % 17 == 0) else 0)
        bits.append(v)
open('bw.pbm', 'wb').write(b'P4 %d %d\n' % (w, h) + bits)
EOF
ppm2tiff rgb.ppm rgb.tif
ppm2tiff bw.pbm bw.tif

for set in "$@"; do
  case $set in
    libtiff)
      for codec in none lzw zip packbits jpeg zstd lzma webp; do
        tiffcp -c $codec -r 64 rgb.tif s_$codec.tif
        tiffcp -c $codec -t -w 128 -l 128 rgb.tif t_$codec.tif
      done
      tiffcp -c g3 -r 64 bw.tif s_g3.tif
      tiffcp -c g3:2d -r 64 bw.tif s_g32d.tif
      tiffcp -c g4 -r 64 bw.tif s_g4.tif
      tiffcp -c g4 -t -w 128 -l 128 bw.tif t_g4.tif
      tiffcp -c jbig bw.tif s_jbig.tif
      ;;
    pillow)
      "$python" - <<'EOF'
from PIL import Image
rgb = Image.open('rgb.ppm')
rgb.save('p_lzw.tif', compression='tiff_lzw')
rgb.save('p_deflate.tif', compression='tiff_adobe_deflate')
rgb.save('p_packbits.tif', compression='packbits')
rgb.save('p_jpeg.tif', compression='jpeg')
Image.open('bw.pbm').save('p_g4.tif', compression='group4')
EOF
      ;;
    one-strip)
      tiffcp -c lzw -r 512 rgb.tif one_lzw.tif
      tiffcp -c jpeg -r 512 rgb.tif one_jpeg.tif
      ;;
    *)
      echo "decode_fixtures.sh: no set $set (libtiff, pillow, one-strip)" >&2
      exit 2
      ;;
  esac
done
