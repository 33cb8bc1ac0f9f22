// The store's operations on lists of 10, 1,000 and 100,000 machines, next to what no reader can
// beat (reading the file's bytes and finding its line ends) and what no durable writer can
// beat (that plus writing a temporary, flushing it, renaming it and flushing the folder).
// Listing is also timed against its limit in fresh processes, as a start of the window or of
// the command meets it: there every page is new, where a loop in one process gets back the
// pages it freed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "machines/IniFile.h"

namespace {

using rousebeam::IniFile;

// The store on a list of the benchmark's own, as the front ends make it for theirs.
IniFile Store(const std::string& path) {
    return IniFile(rousebeam::MachineListFiles{path, "", false, false});
}

std::string Machine(int i) {
    return "machine-" + std::to_string(i);
}

std::string ListOf(int machines) {
    std::string text;
    for (int i = 0; i < machines; ++i) {
        text += '[';
        text += Machine(i);
        text += "]\nMAC=00-1A-2B-3C-4D-5E\nSubnet=192.168.1.255\n";
    }
    return text;
}

// Synced, so that no write-back of it lands in a measured operation.
void WriteFile(const std::string& path, const std::string& bytes) {
    int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0 ||
        ::write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(file) != 0) {
        std::abort();
    }
    ::close(file);
}

// One folder per list size, made once and removed at exit.
class Lists {
public:
    std::string Path(int machines) {
        auto found = folders_.try_emplace(machines, "rousebeam-bench").first;
        std::string path = found->second / "rousebeam.ini";
        WriteFile(path, ListOf(machines));
        return path;
    }

private:
    std::map<int, rousebeam::testing_files::TemporaryFolder> folders_;
};

Lists lists;

std::string ReadBytes(const std::string& path) {
    int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    ::fstat(file, &status);
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t used = 0;
    while (used < bytes.size()) {
        ssize_t count = ::read(file, bytes.data() + used, bytes.size() - used);
        if (count <= 0) {
            break;
        }
        used += static_cast<std::size_t>(count);
    }
    ::close(file);
    return bytes;
}

std::size_t CountLineEnds(const std::string& bytes) {
    std::size_t lineEnds = 0;
    for (const char *at = bytes.data(), *end = at + bytes.size();
         (at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr; ++at) {
        ++lineEnds;
    }
    return lineEnds;
}

void LimitReadAndFindLineEnds(benchmark::State& state) {
    std::string path = lists.Path(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountLineEnds(ReadBytes(path)));
    }
}

void LimitReadAndDurableRename(benchmark::State& state) {
    std::string path = lists.Path(static_cast<int>(state.range(0)));
    std::string folderPath = std::filesystem::path(path).parent_path().string();
    std::string temporary = folderPath + "/.bench.tmp";
    for (auto _ : state) {
        std::string bytes = ReadBytes(path);
        benchmark::DoNotOptimize(CountLineEnds(bytes));
        int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (::write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(file) != 0 || ::close(file) != 0 ||
            ::rename(temporary.c_str(), path.c_str()) != 0 || ::fsync(folder) != 0) {
            state.SkipWithError("durable rename failed");
        }
        ::close(folder);
    }
}

void ListSections(benchmark::State& state) {
    IniFile file = Store(lists.Path(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.ListSections());
    }
}

// Listing against its limit in one process, round by round: the figure is how the store's
// reading compares with a bare read once the process has its pages. It is shown, not held to a
// goal: on this kind of machine it falls into two groups from run to run, as the allocator
// either reuses the pages the last round freed or maps fresh ones for the result (glibc moves
// its threshold for mapping large blocks as they are freed), so the quartiles are reported. The
// cold listing below is what a user meets, and holds the goal.
constexpr double kListingGoal = 2.0;

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double Quantile(std::vector<double> values, double at) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(at * static_cast<double>(values.size() - 1))];
}

void ListSectionsOverLimit(benchmark::State& state) {
    std::string path = lists.Path(static_cast<int>(state.range(0)));
    IniFile file = Store(path);
    std::vector<double> ratios;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(CountLineEnds(ReadBytes(path)));
        Clock::time_point limitEnd = Clock::now();
        benchmark::DoNotOptimize(file.ListSections());
        Clock::time_point listingEnd = Clock::now();
        ratios.push_back(std::chrono::duration<double>(listingEnd - limitEnd).count() /
                         std::chrono::duration<double>(limitEnd - start).count());
    }
    state.counters["ratio_q1"] = Quantile(ratios, 0.25);
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_q3"] = Quantile(ratios, 0.75);
}

// Cold: each operation once in a process of its own (this program, started again with the
// operation's name and the list), timed inside it from just before the read to its end.
constexpr char kColdArgument[] = "--cold";
constexpr int kColdRounds = 31;

int RunColdOperation(const std::string& operation, const std::string& path) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    if (operation == "limit") {
        benchmark::DoNotOptimize(CountLineEnds(ReadBytes(path)));
    } else {
        benchmark::DoNotOptimize(Store(path).ListSections());
    }
    std::printf("%.1f\n", std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    return 0;
}

std::optional<double> TimeColdOperation(const char* self, const char* operation,
                                        const std::string& path) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    std::string pathArgument = path;
    char* arguments[] = {const_cast<char*>(self), const_cast<char*>(kColdArgument),
                         const_cast<char*>(operation), pathArgument.data(), nullptr};
    pid_t child = -1;
    int spawned = posix_spawn(&child, self, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    char output[64] = {};
    ssize_t count = spawned == 0 ? ::read(pipe[0], output, sizeof output - 1) : -1;
    ::close(pipe[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || count <= 0) {
        return std::nullopt;
    }
    return std::strtod(output, nullptr);
}

// Interleaved rounds of limit and listing, each in a fresh process; the median of the rounds'
// ratios is the figure. Goal: within kListingGoal times the limit at every size.
bool ColdListingWithinGoal(const char* self) {
    bool withinGoal = true;
    for (int machines : {10, 1000, 100000}) {
        std::string path = lists.Path(machines);
        std::vector<double> limits;
        std::vector<double> listings;
        std::vector<double> ratios;
        for (int round = 0; round < kColdRounds; ++round) {
            std::optional<double> limit = TimeColdOperation(self, "limit", path);
            std::optional<double> listing = TimeColdOperation(self, "list", path);
            if (!limit || !listing) {
                std::fprintf(stderr, "a cold run of %d machines failed\n", machines);
                return false;
            }
            limits.push_back(*limit);
            listings.push_back(*listing);
            ratios.push_back(*listing / *limit);
        }
        double ratio = Median(ratios);
        std::printf(
            "ListSections in a fresh process, %d machines: %.0f us, limit %.0f us, "
            "ratio %.2f (median of %d interleaved rounds; goal <= %.2f)\n",
            machines, Median(listings), Median(limits), ratio, kColdRounds, kListingGoal);
        withinGoal = withinGoal && ratio <= kListingGoal;
    }
    return withinGoal;
}

// What the window reads for every letter typed into the name.
void FindSection(benchmark::State& state) {
    int machines = static_cast<int>(state.range(0));
    IniFile file = Store(lists.Path(machines));
    const std::vector<std::string> last = {Machine(machines - 1)};
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.FindSections(last, {"Subnet", "MAC"}));
    }
}

// The window's Add/Update of the last machine, one save.
void WriteMachine(benchmark::State& state) {
    int machines = static_cast<int>(state.range(0));
    IniFile file = Store(lists.Path(machines));
    std::string last = Machine(machines - 1);
    bool flip = false;
    for (auto _ : state) {
        file.SaveMachines(
            {{rousebeam::MachineEdit::Kind::kWrite, last,
              (flip = !flip) ? "00-1A-2B-3C-4D-5F" : "00-1A-2B-3C-4D-5E", "192.168.1.255"}});
    }
}

void RemoveMachine(benchmark::State& state) {
    int machines = static_cast<int>(state.range(0));
    std::string path = lists.Path(machines);
    std::string full = ListOf(machines);
    IniFile file = Store(path);
    std::string last = Machine(machines - 1);
    for (auto _ : state) {
        file.SaveMachines({{rousebeam::MachineEdit::Kind::kRemove, last, {}, {}}});
        state.PauseTiming();
        WriteFile(path, full);
        state.ResumeTiming();
    }
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(LimitReadAndFindLineEnds)->Apply(Sizes);
BENCHMARK(ListSections)->Apply(Sizes);
BENCHMARK(ListSectionsOverLimit)->Apply(Sizes);
BENCHMARK(FindSection)->Apply(Sizes);
BENCHMARK(LimitReadAndDurableRename)->Apply(Sizes);
BENCHMARK(WriteMachine)->Apply(Sizes);
BENCHMARK(RemoveMachine)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kColdArgument) == 0) {
        return RunColdOperation(argv[2], argv[3]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    int status = 0;
    if (!ColdListingWithinGoal("/proc/self/exe")) {
        status = 1;
    }
    return status;
}
