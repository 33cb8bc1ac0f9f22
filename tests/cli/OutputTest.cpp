// What reaches the terminal and the logs: escaped texts, one write for each line, and a
// failed write that says why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "CommandLineArguments.h"
#include "TableRows.h"
#include "cli/CommandLine.h"
#include "cli/Output.h"
#include "common/FileDescriptor.h"

namespace rousebeam {
namespace {

using cli::Output;
using cli::VisibleText;

// One row of the escape table: a name for the test instance, the raw text handed to VisibleText
// and the exact text it must return.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string visible;
};

// A backslash doubles, so a text that already reads like an escape, such as the four characters
// \x1B, comes back as \\x1B and cannot be taken for an escaped byte. A control given in UTF-8 form
// shows as each of its bytes in hex, while the two-byte no-break space stays as it is. A byte that
// starts no valid UTF-8 sequence, or a sequence cut short, also shows in hex.
const EscapeCase kEscapeCases[] = {
    {"PlainText", "Living Room PC", "Living Room PC"},
    {"Utf8Letters", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
    {"Backslash", "a\\b", "a\\\\b"},
    {"TabLineFeedReturn", "a\tb\nc\rd", "a\\tb\\nc\\rd"},
    {"TitleAndClearScreen", "\x1B]2;owned\x07\x1B[2J", "\\x1B]2;owned\\x07\\x1B[2J"},
    {"NulAndDel", std::string("a\0b\x7F", 4), "a\\x00b\\x7F"},
    {"C1ControlShownAsItsBytes",
     "a\xC2\x9B"
     "2J",
     "a\\xC2\\x9B2J"},
    {"NextLineC1", "a\xC2\x85z", "a\\xC2\\x85z"},
    {"NoBreakSpaceStays", "a\xC2\xA0z", "a\xC2\xA0z"},
    {"ByteThatIsNotUtf8", "Caf\xE9", "Caf\\xE9"},
    {"CutUtf8Sequence", "a\xE2\x82", "a\\xE2\\x82"},
    {"EscapeLookalikeStaysUnambiguous", "\\x1B", "\\\\x1B"},
};

class VisibleTextTest : public ::testing::TestWithParam<EscapeCase> {};

// Besides the exact match, every byte of the result must be at least 0x20 and not 0x7F, so a row
// whose expected text let a control through still fails. Bytes of 0x80 and above pass this check,
// which lets UTF-8 letters remain.
TEST_P(VisibleTextTest, ShowsEveryControlAsText) {
    const EscapeCase& c = GetParam();
    const std::string visible = VisibleText(c.text);
    EXPECT_EQ(visible, c.visible);
    for (char byte : visible) {
        const auto code = static_cast<unsigned char>(byte);
        EXPECT_TRUE(code >= 0x20 && code != 0x7F) << "control byte " << int{code};
    }
}

// The last argument names each instance after its row, so a failure reads as
// Texts/VisibleTextTest.ShowsEveryControlAsText/NulAndDel rather than as an index.
INSTANTIATE_TEST_SUITE_P(Texts, VisibleTextTest, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A sequenced-packet socket keeps the bounds of every write: each record read is one write.
class RecordedStream {
public:
    // If the pair cannot be made, the test is marked failed and goes on with both descriptors
    // unopened.
    RecordedStream() {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
            ADD_FAILURE() << "no socket pair";
            return;
        }
        writer_.Reset(ends[0]);
        reader_.Reset(ends[1]);
    }
    int Writer() const { return writer_.Get(); }

    // Closing the writer first makes recv return 0 once the queued records are drained, so the
    // loop ends instead of blocking. Each record comes back whole as one string, up to the 64 KiB
    // buffer.
    std::vector<std::string> Writes() {
        writer_.Reset();
        std::vector<std::string> writes;
        char buffer[65536];
        ssize_t size;
        while ((size = ::recv(reader_.Get(), buffer, sizeof buffer, 0)) > 0) {
            writes.emplace_back(buffer, static_cast<std::size_t>(size));
        }
        return writes;
    }

private:
    FileDescriptor writer_;
    FileDescriptor reader_;
};

TEST(OutputTest, EachLineIsOneWrite) {
    RecordedStream out;
    RecordedStream error;
    {
        Output output(out.Writer(), error.Writer());
        output.Print("Lab: wake datagram for 00:11:22:33:44:55 sent to 127.0.0.1 port 2050");
        output.PrintFailure("Broken: Range check error.");
        output.Print("two");
        EXPECT_FALSE(output.Failed());
    }
    // Each Print is one record ending in a line feed. PrintFailure goes only to the error stream,
    // with the program's name in front, and leaves standard output between the two prints
    // untouched.
    EXPECT_EQ(
        out.Writes(),
        (std::vector<std::string>{
            "Lab: wake datagram for 00:11:22:33:44:55 sent to 127.0.0.1 port 2050\n", "two\n"}));
    EXPECT_EQ(error.Writes(),
              (std::vector<std::string>{"rousebeam-wake: Broken: Range check error.\n"}));
}

// /dev/full fails every write with ENOSPC. The first Print therefore fails, and the second must
// add nothing more, leaving exactly one line on the error stream with the system's text for the
// error.
TEST(OutputTest, AFailedWriteNamesItsReasonOnce) {
    FileDescriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(full.IsOpen());
    RecordedStream error;
    Output output(full.Get(), error.Writer());
    output.Print("first");
    output.Print("second");
    EXPECT_TRUE(output.Failed());
    EXPECT_EQ(error.Writes(),
              (std::vector<std::string>{
                  "rousebeam-wake: cannot write to standard output: No space left on device\n"}));
}

// A usage error is two lines, the error and the hint, and both go out in one write.
TEST(RunCommandLineTest, UsageErrorIsOneWriteAndStatusTwo) {
    RecordedStream out;
    RecordedStream error;
    // The count value carries an escape sequence, which the message must show through
    // VisibleText's escaping rather than send to the terminal.
    cli_testing::CommandLineArguments commandLine({"--count", "1\x1B[2J", "Lab"});
    Output output(out.Writer(), error.Writer());
    EXPECT_EQ(cli::RunCommandLine(commandLine.Count(), commandLine.Vector(), output), 2);
    // Status 2 with nothing on standard output, and the message and hint arriving as a single
    // record.
    EXPECT_EQ(out.Writes(), std::vector<std::string>{});
    EXPECT_EQ(error.Writes(),
              (std::vector<std::string>{
                  "rousebeam-wake: --count needs a whole number from 1 to 100, not "
                  "'1\\x1B[2J'\nTry 'rousebeam-wake --help' for more information.\n"}));
}

}  // namespace
}  // namespace rousebeam
