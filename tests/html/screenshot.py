#!/usr/bin/python3
"""Takes a screenshot of a page with Debian's chromium, headless, offline:

    screenshot.py PAGE.html[#TARGET] OUT.png [WIDTHxHEIGHT] [--small]

One device pixel per CSS pixel, so a 1000-pixel bar is 1000 pixels in the PNG.
A #TARGET is opened as the page's target, as a link to it would.
--small stores the PNG with a palette of 128 colours, for documents. Exits 0
when the PNG was written; else prints why and exits 1."""
import os
import subprocess
import sys
import tempfile


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    small = "--small" in sys.argv[1:]
    page, hash_mark, target = args[0].partition("#")
    page, out = os.path.abspath(page), os.path.abspath(args[1])
    size = args[2].replace("x", ",") if len(args) > 2 else "1100,620"
    if os.path.exists(out):
        os.remove(out)
    with tempfile.TemporaryDirectory() as profile:
        command = ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   f"--user-data-dir={profile}", "--hide-scrollbars", "--force-device-scale-factor=1",
                   f"--window-size={size}", f"--screenshot={out}", "file://" + page + hash_mark + target]
        try:
            run = subprocess.run(command, capture_output=True, timeout=120)
        except (OSError, subprocess.TimeoutExpired) as error:
            print(f"chromium did not run: {error}")
            return 1
    if not os.path.exists(out):
        print(f"chromium wrote no screenshot (status {run.returncode}): {run.stderr.decode(errors='replace')}")
        return 1
    if small:
        from PIL import Image
        Image.open(out).convert("RGB").quantize(128, method=Image.Quantize.MEDIANCUT).save(out, optimize=True)
    print(f"screenshot {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
