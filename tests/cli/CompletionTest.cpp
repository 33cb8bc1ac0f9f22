// The bash completion in a real interactive bash on a pseudo-terminal, with bash-completion
// loaded: each saved name, typed bare or after an opening quote, completes to a command line
// that wakes exactly that machine.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Installation.h"
#include "TableRows.h"
#include "common/FileDescriptor.h"

namespace rousebeam {
namespace {

using cli_testing::Installation;
using Clock = std::chrono::steady_clock;

constexpr char kBashCompletion[] = "/usr/share/bash-completion/bash_completion";

struct Machine {
    const char* name;    // what the user sees and types, UTF-8
    std::string stored;  // the section name's bytes in the list
    const char* mac;
    const char* typed;  // the start typed before the tab, without a quote
    const char* shown;  // the name in the wake line
};

const Machine kMachines[] = {
    {"LivingRoomPC", "Living Room PC", "00:00:00:00:00:01", "Liv", "Living Room PC"},
    {"ColonAndEquals", "Rack:2=top", "00:00:00:00:00:02", "Rack:", "Rack:2=top"},
    {"EqualsEarly", "key=value", "00:00:00:00:00:03", "key", "key=value"},
    {"Dollar", "Dollar $HOME", "00:00:00:00:00:04", "Dol", "Dollar $HOME"},
    {"Quotes", "Quote's \"q\"", "00:00:00:00:00:05", "Quo", "Quote's \"q\""},
    {"Tab", "Tab\there", "00:00:00:00:00:06", "Tab", "Tab\\there"},
    {"CodePage1252", "Caf\xE9 cr\xE8me", "00:00:00:00:00:07", "Caf", "Caf\xC3\xA9 cr\xC3\xA8me"},
    {"Backslash", "Back\\slash", "00:00:00:00:00:08", "Back", "Back\\\\slash"},
};

// One interactive bash on a pseudo-terminal of its own, talked to as a user would type.
class InteractiveBash {
public:
    InteractiveBash(const Installation& installation, const std::filesystem::path& rcFile) {
        pid_ = ::forkpty(&terminal_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            const std::string path = installation.Folder().string() + ":/usr/bin:/bin";
            const std::string home = "HOME=" + installation.Folder().string();
            ::setenv("PATH", path.c_str(), 1);
            ::putenv(const_cast<char*>(home.c_str()));
            ::setenv("TERM", "dumb", 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            ::setenv("INPUTRC", "/dev/null", 1);
            ::unsetenv("PROMPT_COMMAND");
            ::execl("/bin/bash", "bash", "--noprofile", "--rcfile", rcFile.c_str(), "-i",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~InteractiveBash() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (terminal_ >= 0) {
            ::close(terminal_);
        }
    }
    InteractiveBash(const InteractiveBash&) = delete;
    InteractiveBash& operator=(const InteractiveBash&) = delete;

    bool Started() const { return pid_ > 0; }

    void Type(const std::string& keys) {
        std::string_view left = keys;
        while (!left.empty()) {
            const ssize_t written = ::write(terminal_, left.data(), left.size());
            if (written <= 0) {
                ADD_FAILURE() << "cannot type into the terminal";
                return;
            }
            left.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // What the terminal showed from now up to the end of the marker's closing tag, and the text
    // between its tags; a guard gives up after a long while rather than hang the suite.
    std::string ReadMarked(const std::string& tag, std::string* before = nullptr) {
        const std::string open = "<" + tag + ">";
        const std::string close = "</" + tag + ">";
        const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(20);
        for (;;) {
            const std::size_t end = seen_.find(close);
            if (end != std::string::npos) {
                const std::size_t start = seen_.rfind(open, end);
                const std::size_t from = start == std::string::npos ? 0 : start + open.size();
                std::string marked = seen_.substr(from, end - from);
                if (before != nullptr) {
                    *before = seen_.substr(0, start == std::string::npos ? 0 : start);
                }
                seen_.erase(0, end + close.size());
                return marked;
            }
            pollfd watched{terminal_, POLLIN, 0};
            if (Clock::now() > giveUp || ::poll(&watched, 1, 1000) < 0) {
                ADD_FAILURE() << "no " << close << " in: " << seen_;
                return {};
            }
            char buffer[4096];
            if (watched.revents & (POLLIN | POLLHUP)) {
                const ssize_t size = ::read(terminal_, buffer, sizeof buffer);
                if (size <= 0) {
                    ADD_FAILURE() << "bash ended; it showed: " << seen_;
                    return {};
                }
                seen_.append(buffer, static_cast<std::size_t>(size));
            }
        }
    }

private:
    pid_t pid_ = -1;
    int terminal_ = -1;
    std::string seen_;
};

struct Typing {
    const char* name;
    const char* quote;
    const char* livingRoomLine;  // the first machine's line, completed: the quote typed is closed
};

class CompletionTest : public ::testing::TestWithParam<Typing> {};

// The start-up file of an interactive bash with the completion loaded: C-x C-l shows the line
// being edited, and every prompt the status of the last command, each between markers.
std::filesystem::path CompletionBashrc(const Installation& installation) {
    const std::filesystem::path rcFile = installation.Folder() / "bashrc";
    cli_testing::WriteBytes(rcFile, std::string("source ") + kBashCompletion + "\nsource '" +
                                        ROUSEBEAM_COMPLETION_FILE +
                                        "'\n"
                                        "bind -x '\"\\C-x\\C-l\": printf \"\\n<line>%s</line>\\n\" "
                                        "\"$READLINE_LINE\"'\n"
                                        "PROMPT_COMMAND='printf \"<status>%d</status>\\n\" $?'\n"
                                        "PS1='$ '\n");
    return rcFile;
}

TEST_P(CompletionTest, EveryNameCompletesToACommandThatWakesIt) {
    if (!std::filesystem::exists(kBashCompletion)) {
        GTEST_SKIP() << "bash-completion is not installed";
    }
    const std::string quote = GetParam().quote;
    Installation installation;
    std::string list;
    for (const Machine& machine : kMachines) {
        list += "[" + machine.stored + "]\nMAC=" + machine.mac + "\nSubnet=127.0.0.1\n";
    }
    cli_testing::WriteBytes(installation.ListPath(), list);
    InteractiveBash bash(installation, CompletionBashrc(installation));
    ASSERT_TRUE(bash.Started());
    EXPECT_EQ(bash.ReadMarked("status"), "0") << "bash did not start";

    for (const Machine& machine : kMachines) {
        SCOPED_TRACE(machine.name);
        // Tab, then C-x C-l shows the completed line.
        bash.Type(std::string("rousebeam-wake ") + quote + machine.typed + "\t\x18\x0C");
        const std::string line = bash.ReadMarked("line");
        EXPECT_TRUE(line.ends_with(" ")) << "not completed to its end: " << line;
        if (&machine == &kMachines[0]) {
            EXPECT_EQ(line, GetParam().livingRoomLine);
        }
        bash.Type("\n");
        std::string shown;
        const std::string status = bash.ReadMarked("status", &shown);
        EXPECT_EQ(status, "0") << line;
        const std::string wakeLine = std::string(machine.shown) + ": wake datagram for " +
                                     machine.mac + " sent to 127.0.0.1 port 2050";
        EXPECT_NE(shown.find(wakeLine), std::string::npos) << line << "\nshowed: " << shown;
        EXPECT_EQ(shown.find("wake datagram"), shown.rfind("wake datagram")) << shown;
    }
}

// Names that look like options once "--" has ended them, and the command typed by a path that
// the shell expands, complete as any other.
TEST(CompletionLineTest, NamesAfterDashesAndThroughAHomePath) {
    if (!std::filesystem::exists(kBashCompletion)) {
        GTEST_SKIP() << "bash-completion is not installed";
    }
    Installation installation;
    cli_testing::WriteBytes(installation.ListPath(),
                            "[-minus]\nMAC=00:00:00:00:00:01\nSubnet=127.0.0.1\n"
                            "[Living Room PC]\nMAC=00:00:00:00:00:02\nSubnet=127.0.0.1\n");
    InteractiveBash bash(installation, CompletionBashrc(installation));
    ASSERT_TRUE(bash.Started());
    EXPECT_EQ(bash.ReadMarked("status"), "0") << "bash did not start";
    const struct {
        const char* typed;
        const char* completed;
    } rows[] = {
        {"rousebeam-wake -- -mi", "rousebeam-wake -- -minus "},
        {"rousebeam-wake -- Liv", "rousebeam-wake -- Living\\ Room\\ PC "},
        {"rousebeam-wake --dry-", "rousebeam-wake --dry-run "},
        {"~/rousebeam-wake Liv", "~/rousebeam-wake Living\\ Room\\ PC "},
        {"rousebeam-wake --lookup Liv", "rousebeam-wake --lookup Liv"},
        {"rousebeam-wake --status Liv", "rousebeam-wake --status Living\\ Room\\ PC "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        // Tab, C-x C-l to show the line, then C-u to clear it for the next: only once readline
        // reads the keys, since the terminal's own line editing would take it before.
        bash.Type(std::string(row.typed) + "\t\x18\x0C");
        EXPECT_EQ(bash.ReadMarked("line"), row.completed);
        bash.Type("\x15");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Quotes, CompletionTest,
    ::testing::Values(Typing{"Bare", "", "rousebeam-wake Living\\ Room\\ PC "},
                      Typing{"AfterDoubleQuote", "\"", "rousebeam-wake \"Living Room PC\" "},
                      Typing{"AfterSingleQuote", "'", "rousebeam-wake 'Living Room PC' "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rousebeam
