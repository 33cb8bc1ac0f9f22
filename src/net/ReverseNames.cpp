#include "net/ReverseNames.h"

#include <netdb.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace rousebeam::net {
namespace {

// Enough side by side for a /24 whose resolver answers in tens of milliseconds to be named
// within the window's and the command's bounds, few enough that a resolver that never answers
// holds a handful of threads, not hundreds.
constexpr std::size_t kMostLookupThreads = 16;

// Shared with the threads, so that one still in the resolver after its caller has gone has
// somewhere to write.
struct ReverseLookups {
    explicit ReverseLookups(std::vector<InetAddress> toName)
        : addresses(std::move(toName)), names(addresses.size()) {}

    const std::vector<InetAddress> addresses;
    std::mutex mutex;
    std::condition_variable_any done;  // waits on a stop token too
    std::size_t next = 0;
    std::size_t finished = 0;
    bool abandoned = false;
    std::vector<std::string> names;
};

std::string ReverseName(const InetAddress& address) {
    const InetSocketAddress socketAddress = ToSocketAddress(address, 0);
    char name[NI_MAXHOST] = {};
    if (::getnameinfo(&socketAddress.Get(), socketAddress.size, name, sizeof name, nullptr, 0,
                      NI_NAMEREQD) != 0) {
        return {};
    }
    return name;
}

void NameUntilDone(const std::shared_ptr<ReverseLookups>& lookups) {
    std::unique_lock lock(lookups->mutex);
    while (!lookups->abandoned && lookups->next < lookups->addresses.size()) {
        const std::size_t slot = lookups->next++;
        lock.unlock();
        std::string name = ReverseName(lookups->addresses[slot]);
        lock.lock();
        lookups->names[slot] = std::move(name);
        ++lookups->finished;
        lookups->done.notify_all();
    }
}

}  // namespace

std::vector<std::string> ReverseNames(const std::vector<InetAddress>& addresses,
                                      Clock::time_point deadline, std::stop_token stop) {
    auto lookups = std::make_shared<ReverseLookups>(addresses);
    const std::size_t threads = std::min(addresses.size(), kMostLookupThreads);
    for (std::size_t i = 0; i < threads; ++i) {
        std::thread(NameUntilDone, lookups).detach();
    }
    std::unique_lock lock(lookups->mutex);
    lookups->done.wait_until(lock, stop, deadline,
                             [&] { return lookups->finished == addresses.size(); });
    lookups->abandoned = true;
    return lookups->names;
}

}  // namespace rousebeam::net
