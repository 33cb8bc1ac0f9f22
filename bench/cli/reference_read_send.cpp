// reference_read_send.c as a C++ program: its buffer a std::vector, so that it loads the shared
// C++ library as the packaged rousebeam-wake does. packaged_wake.sh builds it with the flags of
// a package build, the floor for that program.
//   reference_read_send_cxx LIST ADDRESS PORT
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    std::vector<char> buffer(65536);
    const int list = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (list < 0) {
        return 1;
    }
    ssize_t got;
    while ((got = ::read(list, buffer.data(), buffer.size())) > 0) {
    }
    ::close(list);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<unsigned short>(std::atoi(argv[3])));
    if (got < 0 || ::inet_pton(AF_INET, argv[2], &to.sin_addr) != 1) {
        return 1;
    }
    const std::array<unsigned char, 117> datagram{};
    const int on = 1;
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0 || ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        return 1;
    }
    return ::sendto(s, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to),
                    sizeof to) == static_cast<ssize_t>(datagram.size())
               ? 0
               : 1;
}
