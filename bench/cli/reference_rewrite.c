/* One durable rewrite of a file and nothing else: read it, write a temporary beside it, sync
 * it, rename it over the file, sync the folder. The floor under any save of a list of that
 * size, for bench/cli/list_edits.sh.
 *   reference_rewrite FILE */
#define _GNU_SOURCE
#include <fcntl.h>
#include <libgen.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: reference_rewrite FILE\n");
        return 2;
    }
    const char* path = argv[1];
    int in = open(path, O_RDONLY | O_CLOEXEC);
    struct stat status;
    if (in < 0 || fstat(in, &status) != 0) {
        perror(path);
        return 1;
    }
    char* bytes = malloc((size_t)status.st_size + 1);
    size_t have = 0;
    for (ssize_t got; (got = read(in, bytes + have, (size_t)status.st_size + 1 - have)) > 0;) {
        have += (size_t)got;
    }
    close(in);
    char temporary[4096];
    snprintf(temporary, sizeof temporary, "%s.tmpXXXXXX", path);
    int out = mkostemp(temporary, O_CLOEXEC);
    if (out < 0 || write(out, bytes, have) != (ssize_t)have || fsync(out) != 0 || close(out) != 0 ||
        rename(temporary, path) != 0) {
        perror(temporary);
        return 1;
    }
    char folderPath[4096];
    snprintf(folderPath, sizeof folderPath, "%s", path);
    int folder = open(dirname(folderPath), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || fsync(folder) != 0) {
        perror("folder");
        return 1;
    }
    close(folder);
    free(bytes);
    return 0;
}
