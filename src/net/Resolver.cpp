/*
 * Resolves host text to IP addresses with a deadline. "localhost" and numeric text are answered
 * without a resolver. Other names are looked up with LookUp, on a detached thread unless there is
 * no deadline, and the thread reports into a shared Lookup while the caller waits on its condition
 * variable until the deadline. Resolutions starts one resolution per host at once and gathers the
 * finished ones in shared state. Each result bumps an eventfd, so a poll loop can see results
 * arrive and collect them with TakeEnded.
 */
#include "net/Resolver.h"

#include <netdb.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "common/Exception.h"
#include "common/FileDescriptor.h"
#include "wake/HostAddress.h"
#include "wake/SocketErrors.h"

namespace rousebeam::net {
namespace {

// What the lookup thread leaves for the caller; shared, so that an abandoned thread still has
// somewhere to write when it ends after its caller has gone.
struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    int code = 0;
    int savedErrno = 0;
    std::vector<InetAddress> addresses;
};

// The IPv4 addresses of the answer, or its IPv6 ones when it has no IPv4 address.
std::vector<InetAddress> AddressesOf(const addrinfo* list) {
    std::vector<InetAddress> ipv4;
    std::vector<InetAddress> ipv6;
    for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_addr == nullptr) {
            continue;
        }
        if (const auto address = FromSocketAddress(*entry->ai_addr)) {
            (address->IsIpv4() ? ipv4 : ipv6).push_back(*address);
        }
    }
    return ipv4.empty() ? ipv6 : ipv4;
}

void RunLookup(const std::string& name, const std::shared_ptr<Lookup>& lookup) {
    // AF_UNSPEC asks for both families; AddressesOf then keeps IPv4 first.
    const AddrinfoAnswer answer = LookUp(name, AF_UNSPEC, 0);
    std::vector<InetAddress> addresses;
    if (answer.code == 0) {
        addresses = AddressesOf(answer.list.get());
    }
    // All fields are written under the lock before finished is set, so a waiter that sees finished
    // also sees the code and the addresses.
    const std::lock_guard lock(lookup->mutex);
    lookup->code = answer.code;
    lookup->savedErrno = answer.savedErrno;
    lookup->addresses = std::move(addresses);
    lookup->finished = true;
    lookup->done.notify_all();
}

// "localhost" and numeric addresses, which need no resolver.
std::optional<InetAddress> WithoutResolver(std::string_view hostText) {
    if (IsLocalhost(hostText)) {
        return InetAddress::FromIpv4({127, 0, 0, 1});
    }
    return ParseNumericAddress(hostText);
}

// Turns failures into an outcome, so a worker thread never lets an exception escape. The timeout
// is caught first; other Exception failures become kNotFound with their message.
Resolution ResolveOne(const std::string& hostText, Clock::time_point deadline) {
    Resolution resolution;
    try {
        resolution.addresses = ResolveAll(hostText, deadline);
    } catch (const ELookupTimedOut&) {
        resolution.outcome = Resolution::Outcome::kTimedOut;
    } catch (const Exception& failure) {
        resolution.outcome = Resolution::Outcome::kNotFound;
        resolution.message = failure.Message();
    }
    return resolution;
}

}  // namespace

std::vector<InetAddress> ResolveAll(std::string_view hostText, Clock::time_point deadline) {
    if (const auto address = WithoutResolver(hostText)) {
        return {*address};
    }
    // A ":" that is no IPv6 address names no host either.
    if (hostText.find(':') != std::string_view::npos) {
        RaiseHostNotFound();
    }
    const std::string name = HostNameToResolve(hostText);
    auto lookup = std::make_shared<Lookup>();
    // With no deadline the lookup runs on this thread, and the wait below returns at once because
    // finished is already set.
    if (deadline == Clock::time_point::max()) {
        RunLookup(name, lookup);  // unbounded: no thread needed
    } else {
        std::thread(RunLookup, name, lookup).detach();
    }
    std::unique_lock lock(lookup->mutex);
    // The predicate covers a notify that came before the wait began, and spurious wakeups.
    if (!lookup->done.wait_until(lock, deadline, [&] { return lookup->finished; })) {
        // On timeout the detached thread keeps running; it writes into the shared Lookup, which
        // this caller no longer reads.
        throw ELookupTimedOut(name + " did not resolve in time");
    }
    if (lookup->code != 0) {
        RaiseSocketError(SocketErrorForLookup(lookup->code, lookup->savedErrno));
    }
    if (lookup->addresses.empty()) {
        RaiseHostNotFound();
    }
    return lookup->addresses;
}

struct Resolutions::Shared {
    std::mutex mutex;
    FileDescriptor ended{::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
    std::vector<std::pair<std::size_t, Resolution>> results;

    // Each result adds 1 to the eventfd counter, which stays readable for poll until TakeEnded
    // reads it.
    void Add(std::size_t index, Resolution resolution) {
        const std::lock_guard lock(mutex);
        results.emplace_back(index, std::move(resolution));
        const std::uint64_t one = 1;
        (void)!::write(ended.Get(), &one, sizeof one);
    }
};

Resolutions::Resolutions(const std::vector<std::string>& hostTexts, Clock::time_point deadline)
    : shared_(std::make_shared<Shared>()), count_(hostTexts.size()) {
    for (std::size_t i = 0; i < hostTexts.size(); ++i) {
        const std::string& text = hostTexts[i];
        if (WithoutResolver(text)) {
            // Numeric and localhost results are already waiting, and the eventfd readable, when
            // the constructor returns.
            shared_->Add(i, ResolveOne(text, deadline));  // numbers need no resolver
            continue;
        }
        // Detached: ResolveAll ends by the deadline, and the shared state outlives this object.
        std::thread([shared = shared_, i, text, deadline] {
            shared->Add(i, ResolveOne(text, deadline));
        }).detach();
    }
}

Resolutions::~Resolutions() = default;

int Resolutions::Descriptor() const {
    return shared_->ended.Get();
}

// The read zeroes the counter before the lock is taken. A result added in between is taken now,
// and its write leaves the counter non-zero, so a later poll wakes and TakeEnded may return empty.
std::vector<std::pair<std::size_t, Resolution>> Resolutions::TakeEnded() {
    std::uint64_t count;
    (void)!::read(shared_->ended.Get(), &count, sizeof count);
    const std::lock_guard lock(shared_->mutex);
    taken_ += shared_->results.size();
    return std::exchange(shared_->results, {});
}

}  // namespace rousebeam::net
