/* What no wake command that keeps its list as text can beat: read the list whole, in 64 KiB
 * pieces through one buffer, then open a datagram socket, permit broadcast, send 117 bytes to
 * the IPv4 address and port given, and exit. Without a list it only sends, what no wake
 * command at all can beat; without an address it only reads, the floor of a listing.
 *   reference_read_send [LIST] ADDRESS PORT
 *   reference_read_send LIST */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

int main(int argc, char** argv) {
    static char buffer[65536];
    unsigned char datagram[117] = {0};
    struct sockaddr_in to = {0};
    int on = 1;
    int list;
    int s;
    ssize_t got;

    if (argc < 2 || argc > 4) {
        return 2;
    }
    if (argc != 3) {
        list = open(argv[1], O_RDONLY | O_CLOEXEC);
        if (list < 0) {
            return 1;
        }
        while ((got = read(list, buffer, sizeof buffer)) > 0) {
        }
        close(list);
        if (got < 0) {
            return 1;
        }
        if (argc == 2) {
            return 0;
        }
    }
    to.sin_family = AF_INET;
    to.sin_port = htons((unsigned short)atoi(argv[argc - 1]));
    if (inet_pton(AF_INET, argv[argc - 2], &to.sin_addr) != 1) {
        return 2;
    }
    s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0 || setsockopt(s, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        return 1;
    }
    return sendto(s, datagram, sizeof datagram, 0, (struct sockaddr*)&to, sizeof to) ==
                   (ssize_t)sizeof datagram
               ? 0
               : 1;
}
