/*
 * Syncs before the drop, since only clean pages can be dropped. A failed open or write exits with
 * status 1.
 */
#include "bench/DropCaches.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

void DropCaches() {
    ::sync();
    const int control = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    if (control < 0 || ::write(control, "3\n", 2) != 2) {
        std::perror("/proc/sys/vm/drop_caches");
        std::exit(1);
    }
    ::close(control);
}
