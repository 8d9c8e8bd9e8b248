#!/usr/bin/python3
"""A share that never answers: a FUSE file system that shows a folder's
files read-only (its calls answered in parallel, as a network share's are),
and can leave the listing of its root or of one folder in it, or one
name's lookup, open or read, without an answer for ever, or answer the
question whether a folder may be changed into only after LATE seconds.

    slow-share.py SOURCE MOUNTPOINT [--hang-list [FOLDER]]
                  [--hang-lookup NAME] [--hang-open NAME] [--hang-read NAME]
                  [--late-access FOLDER] [--late SECONDS]

It runs in the foreground until it is killed or the mount is taken away."""

import argparse
import errno
import os
import threading
import time

try:
    import fusepy as fuse  # Debian's name for it
except ImportError:
    import fuse


class SlowShare(fuse.Operations):
    def __init__(self, source, hang_list, hang_lookup, hang_open, hang_read, late_access, late):
        self.source = source
        self.hang = {"lookup": hang_lookup, "open": hang_open, "read": hang_read,
                     "list": hang_list}
        self.late_access = late_access
        self.late = late
        self.never = threading.Event()

    def _answer(self, call, path):
        if self.hang[call] is not None and path == "/" + self.hang[call]:
            self.never.wait()

    def _real(self, path):
        return os.path.join(self.source, path.lstrip("/"))

    def getattr(self, path, fh=None):
        self._answer("lookup", path)
        try:
            status = os.lstat(self._real(path))
        except OSError as error:
            raise fuse.FuseOSError(error.errno)
        keys = ("st_mode", "st_size", "st_nlink", "st_uid", "st_gid",
                "st_atime", "st_mtime", "st_ctime")
        return {key: getattr(status, key) for key in keys}

    # The names in byte order, so that a test knows which rows come first.
    def readdir(self, path, fh):
        self._answer("list", path)
        entries = [".", ".."]
        folder = self._real(path)
        for name in sorted(os.listdir(folder)):
            mode = os.lstat(os.path.join(folder, name)).st_mode
            entries.append((name, {"st_mode": mode}, 0))
        return entries

    # Asked when a process changes into a folder (the mount leaves
    # permissions to the server).
    def access(self, path, amode):
        if self.late_access is not None and path == "/" + self.late_access:
            time.sleep(self.late)
        return 0

    def readlink(self, path):
        self._answer("lookup", path)
        return os.readlink(self._real(path))

    def open(self, path, flags):
        self._answer("open", path)
        if flags & (os.O_WRONLY | os.O_RDWR):
            raise fuse.FuseOSError(errno.EROFS)
        return os.open(self._real(path), os.O_RDONLY)

    def read(self, path, size, offset, fh):
        self._answer("read", path)
        return os.pread(fh, size, offset)

    def release(self, path, fh):
        os.close(fh)
        return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("mountpoint")
    parser.add_argument("--hang-list", nargs="?", const="", metavar="FOLDER")
    parser.add_argument("--hang-lookup")
    parser.add_argument("--hang-open")
    parser.add_argument("--hang-read")
    parser.add_argument("--late-access", metavar="FOLDER")
    parser.add_argument("--late", type=float, default=8.0, metavar="SECONDS")
    arguments = parser.parse_args()
    share = SlowShare(os.path.abspath(arguments.source), arguments.hang_list, arguments.hang_lookup, arguments.hang_open, arguments.hang_read, arguments.late_access, arguments.late)
    # Names and attributes looked up stay known to the kernel for an hour,
    # so a test may look up every name but the one whose lookup never
    # answers before the scan starts.
    fuse.FUSE(share, arguments.mountpoint, foreground=True, nothreads=False, ro=True,
              allow_other=True, fsname="slowshare", entry_timeout=3600, attr_timeout=3600)


if __name__ == "__main__":
    main()
