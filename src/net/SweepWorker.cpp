/*
 * Runs a neighbour sweep of one local network on its own thread and hands the learned entries to
 * the owner while the sweep goes on. Run's answered callback appends each entry to answers_ under
 * mutex_ and adds one to the eventfd news_. At the end Run stores complete_ and writes to news_
 * once more. The owner polls Descriptor, then TakeAnswers drains the eventfd counter and takes the
 * whole list.
 */
#include "net/SweepWorker.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "net/Sweep.h"

namespace rousebeam::net {

SweepWorker::SweepWorker(LocalNetwork network, std::vector<InetAddress> addresses,
                         Clock::time_point deadline, std::stop_token outer)
    : network_(std::move(network)), news_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    thread_ = std::jthread(
        [this, addresses = std::move(addresses), deadline, outer](std::stop_token own) mutable {
            // Either request stops the sweep.
            std::stop_source both;
            // A stop_callback whose token has already been asked to stop runs at once, so an
            // earlier stop still ends the sweep.
            std::stop_callback onOwn(own, [&both] { both.request_stop(); });
            std::stop_callback onOuter(outer, [&both] { both.request_stop(); });
            Run(both.get_token(), std::move(addresses), deadline);
        });
}

void SweepWorker::Tell() {
    const std::uint64_t one = 1;
    (void)!::write(news_.Get(), &one, sizeof one);
}

void SweepWorker::Run(std::stop_token stop, std::vector<InetAddress> addresses,
                      Clock::time_point deadline) {
    try {
        NetworkState state;
        SweepSettings settings;
        settings.evidence = Evidence::kAnyValid;
        settings.stop = stop;
        settings.answered = [this](const Neighbour& entry) {
            const std::lock_guard lock(mutex_);
            answers_.push_back(entry);
            Tell();
        };
        const std::vector<SweepResult> results =
            Sweep(state, network_.interfaceIndex, addresses, deadline, settings);
        // Set before the last Tell, so a reader woken by it sees the final value.
        complete_ = std::all_of(results.begin(), results.end(), [](const SweepResult& result) {
            return result.outcome == SweepResult::Outcome::kAnswered ||
                   result.outcome == SweepResult::Outcome::kSilent;
        });
    } catch (const Exception&) {
        complete_ = false;  // a sweep the kernel would not serve is not complete
    }
    // Also sent when nothing was answered, so the poller always learns the sweep ended.
    Tell();
}

std::vector<Neighbour> SweepWorker::TakeAnswers() {
    // A non-blocking eventfd read returns the summed count and resets it; with no news it fails
    // and is ignored.
    std::uint64_t count;
    (void)!::read(news_.Get(), &count, sizeof count);
    const std::lock_guard lock(mutex_);
    return std::exchange(answers_, {});
}

}  // namespace rousebeam::net
