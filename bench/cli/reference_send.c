/* What no wake command can beat: open a datagram socket, permit broadcast, send 117 bytes to
 * the IPv4 address and port given, and exit.
 *   reference_send ADDRESS PORT */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>

int main(int argc, char** argv) {
    unsigned char datagram[117] = {0};
    struct sockaddr_in to = {0};
    int on = 1;
    int s;

    if (argc != 3) {
        return 2;
    }
    to.sin_family = AF_INET;
    to.sin_port = htons((unsigned short)atoi(argv[2]));
    if (inet_pton(AF_INET, argv[1], &to.sin_addr) != 1) {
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
