/* A share that answers every call after a set delay, for the share benchmark:
 * a FUSE file system that shows a folder's files read-only and answers each
 * lookup, status read, listing, open, read and link read after the delay,
 * many calls at once, as a network share's client does: threads enough for
 * any depth a reader uses, and lookups in one folder answered in parallel.
 *
 *     delayed_share SOURCE MOUNTPOINT DELAY_SECONDS [FUSE_OPTION...]
 *
 * It answers the calls the tests' own share (tests/support/slow-share.py)
 * answers, with the same delays and the same kernel caching, so that the
 * floor's calls per file are those of that share: a name and its attributes
 * stay known to the kernel for an hour once looked up (the benchmark drops
 * the caches before every run), a file's pages are dropped at every open,
 * and a listing comes whole, without attributes, so that every name is
 * looked up on its own. It runs in the foreground until it is killed or the
 * mount is taken away. */
#define FUSE_USE_VERSION 312

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <fuse_lowlevel.h>
#include <limits.h>
#include <linux/fuse.h>
#include <stdatomic.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

/* More threads than the calls any reader keeps in flight. */
enum { kMaxThreads = 256 };

static const char* source;
static struct timespec delay;
static atomic_ullong initUnique = 0;

static void Answer(void) {
    struct timespec left = delay;
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

/* The path in the source folder of the mount's path, or NULL when too long. */
static const char* Real(const char* path, char* real) {
    int length = snprintf(real, PATH_MAX, "%s%s", source, path);
    return length >= 0 && length < PATH_MAX ? real : NULL;
}

static void* Init(struct fuse_conn_info* connection, struct fuse_config* config) {
    config->entry_timeout = 3600;
    config->attr_timeout = 3600;
    if (connection->capable & FUSE_CAP_PARALLEL_DIROPS) {
        connection->want |= FUSE_CAP_PARALLEL_DIROPS;
    }
    connection->want &= ~(unsigned)FUSE_CAP_READDIRPLUS;
    return NULL;
}

/* The status fields the tests' share gives, and no others. */
static int GetAttr(const char* path, struct stat* status, struct fuse_file_info* file) {
    (void)file;
    char real[PATH_MAX];
    struct stat found;
    Answer();
    if (Real(path, real) == NULL) {
        return -ENAMETOOLONG;
    }
    if (lstat(real, &found) != 0) {
        return -errno;
    }
    memset(status, 0, sizeof *status);
    status->st_mode = found.st_mode;
    status->st_size = found.st_size;
    status->st_nlink = found.st_nlink;
    status->st_uid = found.st_uid;
    status->st_gid = found.st_gid;
    status->st_atim = found.st_atim;
    status->st_mtim = found.st_mtim;
    status->st_ctim = found.st_ctim;
    return 0;
}

static int SkipDots(const struct dirent* entry) {
    return strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0;
}

static int ByteOrder(const struct dirent** a, const struct dirent** b) {
    return strcmp((*a)->d_name, (*b)->d_name);
}

/* The names in byte order, whole in one answer. */
static int ReadDir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset,
                   struct fuse_file_info* file, enum fuse_readdir_flags flags) {
    (void)offset;
    (void)file;
    (void)flags;
    char real[PATH_MAX];
    struct dirent** names;
    Answer();
    if (Real(path, real) == NULL) {
        return -ENAMETOOLONG;
    }
    int count = scandir(real, &names, SkipDots, ByteOrder);
    if (count < 0) {
        return -errno;
    }
    fill(buffer, ".", NULL, 0, 0);
    fill(buffer, "..", NULL, 0, 0);
    for (int i = 0; i < count; ++i) {
        char name[PATH_MAX];
        struct stat found;
        struct stat type = {0};
        if (snprintf(name, sizeof name, "%s/%s", real, names[i]->d_name) < PATH_MAX &&
            lstat(name, &found) == 0) {
            type.st_mode = found.st_mode;
        }
        fill(buffer, names[i]->d_name, &type, 0, 0);
        free(names[i]);
    }
    free(names);
    return 0;
}

static int ReadLink(const char* path, char* target, size_t size) {
    char real[PATH_MAX];
    Answer();
    if (Real(path, real) == NULL) {
        return -ENAMETOOLONG;
    }
    ssize_t length = readlink(real, target, size - 1);
    if (length < 0) {
        return -errno;
    }
    target[length] = '\0';
    return 0;
}

static int Open(const char* path, struct fuse_file_info* file) {
    char real[PATH_MAX];
    Answer();
    if ((file->flags & O_ACCMODE) != O_RDONLY) {
        return -EROFS;
    }
    if (Real(path, real) == NULL) {
        return -ENAMETOOLONG;
    }
    int fd = open(real, O_RDONLY);
    if (fd < 0) {
        return -errno;
    }
    file->fh = (uint64_t)fd;
    return 0;
}

static int Read(const char* path, char* buffer, size_t size, off_t offset,
                struct fuse_file_info* file) {
    (void)path;
    Answer();
    ssize_t count = pread((int)file->fh, buffer, size, offset);
    return count < 0 ? -errno : (int)count;
}

/* Answered at once, as the tests' share answers a close. */
static int Flush(const char* path, struct fuse_file_info* file) {
    (void)path;
    (void)file;
    return 0;
}

static int Release(const char* path, struct fuse_file_info* file) {
    (void)path;
    close((int)file->fh);
    return 0;
}

/* Answered at once, as the tests' share answers it. */
static int StatFs(const char* path, struct statvfs* facts) {
    char real[PATH_MAX];
    if (Real(path, real) == NULL) {
        return -ENAMETOOLONG;
    }
    return statvfs(real, facts) == 0 ? 0 : -errno;
}

static const struct fuse_operations kOperations = {
    .init = Init,
    .getattr = GetAttr,
    .readdir = ReadDir,
    .readlink = ReadLink,
    .open = Open,
    .read = Read,
    .flush = Flush,
    .release = Release,
    .statfs = StatFs,
};

/* The kernel's requests as they come; the first, the handshake, noted. */
static ssize_t ReadRequest(int fd, void* buffer, size_t size, void* data) {
    (void)data;
    ssize_t count = read(fd, buffer, size);
    const struct fuse_in_header* header = buffer;
    if (count >= (ssize_t)sizeof *header && header->opcode == FUSE_INIT) {
        atomic_store(&initUnique, header->unique);
    }
    return count;
}

/* The answers as they go. The answer to the handshake asks the kernel for
 * lookups in one folder in parallel: the FUSE library before 3.17 never
 * asks, whatever the file system wants, and the kernel then takes a
 * folder's lookups one at a time. */
static ssize_t WriteAnswer(int fd, struct iovec* parts, int count, void* data) {
    (void)data;
    const struct fuse_out_header* header = parts[0].iov_base;
    if (count >= 2 && parts[0].iov_len >= sizeof *header && header->error == 0 &&
        header->unique == atomic_load(&initUnique) &&
        parts[1].iov_len >= offsetof(struct fuse_init_out, flags) + sizeof(uint32_t)) {
        struct fuse_init_out* answer = parts[1].iov_base;
        answer->flags |= FUSE_PARALLEL_DIROPS;
    }
    return writev(fd, parts, count);
}

static int Serve(struct fuse_args* arguments, const char* mountpoint) {
    struct fuse* fuse = fuse_new(arguments, &kOperations, sizeof kOperations, NULL);
    if (fuse == NULL) {
        return 1;
    }
    int result = 1;
    if (fuse_mount(fuse, mountpoint) == 0) {
        struct fuse_session* session = fuse_get_session(fuse);
        const struct fuse_custom_io io = {.writev = WriteAnswer, .read = ReadRequest};
        if (fuse_session_custom_io(session, &io, fuse_session_fd(session)) == 0 &&
            fuse_set_signal_handlers(session) == 0) {
            struct fuse_loop_config* loop = fuse_loop_cfg_create();
            fuse_loop_cfg_set_max_threads(loop, kMaxThreads);
            result = fuse_loop_mt(fuse, loop) == 0 ? 0 : 1;
            fuse_loop_cfg_destroy(loop);
            fuse_remove_signal_handlers(session);
        }
        fuse_unmount(fuse);
    }
    fuse_destroy(fuse);
    return result;
}

int main(int argc, char* argv[]) {
    if (argc < 4) {
        fprintf(stderr, "usage: %s SOURCE MOUNTPOINT DELAY_SECONDS [FUSE_OPTION...]\n", argv[0]);
        return 2;
    }
    source = realpath(argv[1], NULL);
    char* end;
    double seconds = strtod(argv[3], &end);
    if (source == NULL || *end != '\0' || !(seconds >= 0 && seconds < 60)) {
        fprintf(stderr, "%s: no such folder, or a delay not in seconds under a minute\n", argv[0]);
        return 2;
    }
    delay.tv_sec = (time_t)seconds;
    delay.tv_nsec = (long)((seconds - (double)delay.tv_sec) * 1e9);
    struct fuse_args arguments = FUSE_ARGS_INIT(0, NULL);
    int added = fuse_opt_add_arg(&arguments, argv[0]) |
                fuse_opt_add_arg(&arguments, "-oro,allow_other,fsname=delayedshare");
    for (int i = 4; i < argc; ++i) {
        added |= fuse_opt_add_arg(&arguments, argv[i]);
    }
    int result = added == 0 ? Serve(&arguments, argv[2]) : 1;
    fuse_opt_free_args(&arguments);
    return result;
}
