#!/usr/bin/env python3
"""Stands in for journald's native socket: writes the MESSAGE of every entry sent to it, one a
line, to a file. Entries come as datagrams of KEY=VALUE lines, or KEY, a 64-bit little-endian
length and the value for a value that holds a newline; a large one comes as a memfd."""
import array
import os
import socket
import struct
import sys


def messages(entry):
    """Yields the MESSAGE values of one entry."""
    at = 0
    while at < len(entry):
        end = entry.find(b"\n", at)
        if end < 0:
            end = len(entry)
        line = entry[at:end]
        if b"=" in line:
            key, _, value = line.partition(b"=")
            at = end + 1
        else:
            key = line
            (size,) = struct.unpack_from("<Q", entry, end + 1)
            value = entry[end + 9 : end + 9 + size]
            at = end + 9 + size + 1
        if key == b"MESSAGE":
            yield value.replace(b"\n", b" ")


def main():
    path, out = sys.argv[1], sys.argv[2]
    server = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
    server.bind(path)
    # The user manager of another user sends here.
    os.chmod(path, 0o666)
    with open(out, "ab", buffering=0) as log:
        while True:
            fds = array.array("i")
            data, ancillary, _, _ = server.recvmsg(1 << 20, socket.CMSG_LEN(fds.itemsize))
            for level, kind, payload in ancillary:
                if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                    fds.frombytes(payload[: len(payload) - len(payload) % fds.itemsize])
            for fd in fds:
                with os.fdopen(fd, "rb") as memfd:
                    data = memfd.read()
            for message in messages(data):
                log.write(message + b"\n")


if __name__ == "__main__":
    main()
