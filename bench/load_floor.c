/* The floor for loading: read a file whole into a fresh buffer, nothing else.
 * Usage: load_floor FILE [huge]. With "huge" the buffer is mapped and advised
 * to use transparent huge pages, as pagelens does for large images. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    int fd = open(argv[1], O_RDONLY);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) return 1;
    size_t size = (size_t)info.st_size;
    unsigned char* buffer;
    if (argc > 2 && strcmp(argv[2], "huge") == 0) {
        buffer = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (buffer == MAP_FAILED) return 1;
        madvise(buffer, size, MADV_HUGEPAGE);
    } else {
        buffer = malloc(size);
        if (buffer == NULL) return 1;
    }
    size_t total = 0;
    while (total < size) {
        size_t want = size - total > (1u << 30) ? (1u << 30) : size - total;
        ssize_t got = read(fd, buffer + total, want);
        if (got <= 0) break;
        total += (size_t)got;
    }
    close(fd);
    /* Touch the result so the read cannot be thought dead. */
    printf("%zu %u\n", total, total ? buffer[total - 1] : 0u);
    return total == size ? 0 : 1;
}
