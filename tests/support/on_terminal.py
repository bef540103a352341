#!/usr/bin/python3
"""Runs a program with standard error (and, with --both, standard output too)
on a pseudo-terminal, as a person at a terminal runs it, and keeps what it
writes there.

    on_terminal.py [--both] [--columns=N] TERMINAL_FILE OUTPUT_FILE PROGRAM [ARG...]

What reached the terminal goes to TERMINAL_FILE, byte for byte; standard output,
unless --both, to OUTPUT_FILE. Exits with the program's status."""
import fcntl
import os
import pty
import struct
import subprocess
import sys
import termios


def main():
    args = sys.argv[1:]
    both = False
    columns = 80
    while args and args[0].startswith("--"):
        option = args.pop(0)
        if option == "--both":
            both = True
        elif option.startswith("--columns="):
            columns = int(option.split("=", 1)[1])
    terminal_file, output_file, command = args[0], args[1], args[2:]
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
    # No translation of line feeds: the bytes as the program wrote them.
    attributes = termios.tcgetattr(slave)
    attributes[1] &= ~termios.OPOST
    termios.tcsetattr(slave, termios.TCSANOW, attributes)
    with open(output_file, "wb") as output:
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=slave if both else output,
                                   stderr=slave)
    os.close(slave)
    seen = b""
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:  # every writer gone: the terminal reads as closed
            break
        if not chunk:
            break
        seen += chunk
    status = process.wait()
    with open(terminal_file, "wb") as terminal:
        terminal.write(seen)
    return status


if __name__ == "__main__":
    sys.exit(main())
