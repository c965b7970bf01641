#!/usr/bin/python3
"""A FUSE pass-through of one folder, as network mounts (SFTP, the desktop's network shares,
cloud-drive mounts) present files: without use_ino, so every inode number is the FUSE library's
node id for a name. A name whose node the kernel forgot comes back under a new number, and a file
renamed onto a name on the folder's own side keeps that name's number.

It can also end the process that asks for an operation, as a crash or a power cut would end a
save right there: --kill-at OP:N sends SIGKILL to whoever makes the N-th OP request (write, link
or rename), and that request fails. --no-links refuses hard links, as many network file systems do.

Usage: fuse_passthrough.py FOLDER MOUNTPOINT [--kill-at OP:N] [--no-links]
Runs in the foreground until the mount point is unmounted.
"""

import argparse
import errno
import os
import signal
import threading

from fusepy import FUSE, FuseOSError, Operations, fuse_get_context


class Passthrough(Operations):
    def __init__(self, root, kill_op, kill_count, links):
        self.root = os.path.realpath(root)
        self.links = links
        self.kill_op = kill_op
        self.kill_count = kill_count
        self.counts = {}
        self.count_lock = threading.Lock()

    def __call__(self, op, *args):
        try:
            return super().__call__(op, *args)
        except OSError as error:
            raise FuseOSError(error.errno or errno.EIO) from error

    def _path(self, path):
        return os.path.join(self.root, path.lstrip("/"))

    def _maybe_kill(self, op):
        with self.count_lock:
            self.counts[op] = self.counts.get(op, 0) + 1
            if op != self.kill_op or self.counts[op] != self.kill_count:
                return
        os.kill(fuse_get_context()[2], signal.SIGKILL)
        raise FuseOSError(errno.EIO)

    # Names and attributes. No st_ino: the library numbers the nodes.
    def getattr(self, path, fh=None):
        st = os.lstat(self._path(path)) if fh is None else os.fstat(fh)
        keys = ("st_atime", "st_ctime", "st_gid", "st_mode", "st_mtime", "st_nlink", "st_size", "st_uid")
        return {key: getattr(st, key) for key in keys}

    def access(self, path, mode):
        if not os.access(self._path(path), mode):
            raise FuseOSError(errno.EACCES)

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self._path(path))

    def readlink(self, path):
        return os.readlink(self._path(path))

    def statfs(self, path):
        stv = os.statvfs(self._path(path))
        keys = ("f_bavail", "f_bfree", "f_blocks", "f_bsize", "f_favail", "f_ffree", "f_files", "f_flag",
                "f_frsize", "f_namemax")
        return {key: getattr(stv, key) for key in keys}

    def chmod(self, path, mode):
        os.chmod(self._path(path), mode)

    def chown(self, path, uid, gid):
        os.chown(self._path(path), uid, gid)

    def utimens(self, path, times=None):
        os.utime(self._path(path), times)

    # Changes to names.
    def mkdir(self, path, mode):
        os.mkdir(self._path(path), mode)

    def rmdir(self, path):
        os.rmdir(self._path(path))

    def unlink(self, path):
        os.unlink(self._path(path))

    def symlink(self, target, source):
        os.symlink(source, self._path(target))

    def link(self, target, source):
        self._maybe_kill("link")
        if not self.links:
            raise FuseOSError(errno.EPERM)
        os.link(self._path(source), self._path(target))

    def rename(self, old, new):
        self._maybe_kill("rename")
        os.rename(self._path(old), self._path(new))

    # Files.
    def create(self, path, mode, fi=None):
        return os.open(self._path(path), os.O_RDWR | os.O_CREAT | os.O_EXCL, mode)

    def open(self, path, flags):
        return os.open(self._path(path), flags & ~(os.O_CREAT | os.O_EXCL))

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def write(self, path, data, offset, fh):
        self._maybe_kill("write")
        return os.pwrite(fh, data, offset)

    def truncate(self, path, length, fh=None):
        if fh is None:
            os.truncate(self._path(path), length)
        else:
            os.ftruncate(fh, length)

    def flush(self, path, fh):
        return 0

    def fsync(self, path, datasync, fh):
        os.fsync(fh)

    def release(self, path, fh):
        os.close(fh)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("mountpoint")
    parser.add_argument("--kill-at", default="")
    parser.add_argument("--no-links", action="store_true")
    args = parser.parse_args()
    kill_op, _, kill_count = args.kill_at.partition(":")
    FUSE(Passthrough(args.folder, kill_op, int(kill_count or 0), not args.no_links), args.mountpoint, foreground=True,
         nothreads=True, big_writes=True)


if __name__ == "__main__":
    main()
