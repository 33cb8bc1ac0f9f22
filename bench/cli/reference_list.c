/* The least any listing of a text list can do: read it in 64 KiB pieces, split the lines, take
 * each [section]'s MAC= and Subnet= values, and write name, MAC and subnet a row, tab-separated,
 * in 64 KiB writes. No quotes, comments, repeats, encodings or escapes: the rules a real lister
 * keeps on top of this.
 *   reference_list LIST */
#include <fcntl.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

enum { kPiece = 65536, kLongestLine = 4096 };

static char input[kPiece + kLongestLine];
static char output[kPiece];
static size_t written;
static char name[kLongestLine], mac[kLongestLine], subnet[kLongestLine];
static size_t nameSize, macSize, subnetSize;
static int inSection;

static void Put(const char* text, size_t size) {
    if (written + size > sizeof output) {
        if (write(1, output, written) < 0) {
            _exit(1);
        }
        written = 0;
    }
    memcpy(output + written, text, size);
    written += size;
}

static void PutRow(void) {
    if (inSection) {
        Put(name, nameSize);
        Put("\t", 1);
        Put(mac, macSize);
        Put("\t", 1);
        Put(subnet, subnetSize);
        Put("\n", 1);
    }
}

static void TakeLine(const char* line, size_t size) {
    const char* equals;
    if (size > 0 && line[size - 1] == '\r') {
        --size;
    }
    if (size > 0 && line[0] == '[') {
        const char* end = memchr(line, ']', size);
        PutRow();
        inSection = end != NULL;
        if (inSection) {
            nameSize = (size_t)(end - line - 1);
            memcpy(name, line + 1, nameSize);
            macSize = subnetSize = 0;
        }
        return;
    }
    equals = memchr(line, '=', size);
    if (equals == NULL) {
        return;
    }
    if (equals - line == 3 && strncasecmp(line, "MAC", 3) == 0) {
        macSize = size - 4;
        memcpy(mac, equals + 1, macSize);
    } else if (equals - line == 6 && strncasecmp(line, "Subnet", 6) == 0) {
        subnetSize = size - 7;
        memcpy(subnet, equals + 1, subnetSize);
    }
}

int main(int argc, char** argv) {
    size_t kept = 0;
    ssize_t got;
    int list;
    if (argc != 2 || (list = open(argv[1], O_RDONLY | O_CLOEXEC)) < 0) {
        return 2;
    }
    while ((got = read(list, input + kept, kPiece)) > 0) {
        const size_t end = kept + (size_t)got;
        size_t start = 0;
        const char* lineEnd;
        while ((lineEnd = memchr(input + start, '\n', end - start)) != NULL) {
            TakeLine(input + start, (size_t)(lineEnd - input) - start);
            start = (size_t)(lineEnd - input) + 1;
        }
        kept = end - start;
        if (kept > kLongestLine) {
            return 1;
        }
        memmove(input, input + start, kept);
    }
    TakeLine(input, kept);
    PutRow();
    return got < 0 || write(1, output, written) < 0;
}
