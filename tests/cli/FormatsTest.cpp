/*
 * Tests the command-line format helpers. They cover how an import text's format is told from its
 * first line, how a field is escaped for csv, json and visible text and read back through an
 * import, and how RecordWriter and RowPrinter print rows in tsv, csv and json. Printed output is
 * caught by handing the code a cli::Output whose streams both write into one pipe, and reading the
 * pipe once printing has finished.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/Formats.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "cli/RowPrinter.h"

namespace rousebeam {
namespace {

using cli::Format;

// One text and the format DetectFormat must report for it; name becomes the test's suffix.
struct DetectCase {
    const char* name;
    std::string text;
    Format format;
};

class DetectFormatTest : public testing::TestWithParam<DetectCase> {};

// Only the start of the text decides. TabOnALaterLineOnly shows that a tab on the second line does
// not make tsv, and TsvByItsTab shows that a '[' on the second line does not make json.
TEST_P(DetectFormatTest, FromTheFirstLine) {
    EXPECT_EQ(cli::DetectFormat(GetParam().text), GetParam().format);
}

// Ethers is what remains when nothing else fits. Blanks or a UTF-8 byte order mark before '['
// still read as json. A header naming subnet, mac and name in any order, case, padding or quotes
// reads as csv, while "name,subnet" without mac does not, and empty text is ethers too.
INSTANTIATE_TEST_SUITE_P(
    Texts, DetectFormatTest,
    testing::Values(DetectCase{"JsonAfterBlanks", " \r\n\t[{}]", Format::kJson},
                    DetectCase{"JsonAfterByteOrderMark", "\xEF\xBB\xBF[]", Format::kJson},
                    DetectCase{"TsvByItsTab", "a\tb\tc\n[x", Format::kTsv},
                    DetectCase{"CsvHeaderInAnyOrderAndCase", "Subnet, MAC ,\"Name\"\n",
                               Format::kCsv},
                    DetectCase{"CsvNeedsBothColumns", "name,subnet\n", Format::kEthers},
                    DetectCase{"TabOnALaterLineOnly", "8:0:20:1:2:3 sun\na\tb\n", Format::kEthers},
                    DetectCase{"Ethers", "# ethers\n8:0:20:1:2:3 sun\n", Format::kEthers},
                    DetectCase{"Empty", "", Format::kEthers}),
    [](const auto& info) { return std::string(info.param.name); });

// A raw field text, what AppendCsvText must append for it, and what AppendJsonString must append
// for it.
struct TextCase {
    const char* name;
    std::string text;
    std::string csv;
    std::string json;
};

class FieldTextTest : public testing::TestWithParam<TextCase> {};

// Runs an appender taking (std::string&, std::string_view) on an empty string, so the comparison
// sees the escape alone and nothing before it.
template <typename Append>
std::string Escaped(Append append, std::string_view text) {
    std::string out;
    append(out, text);
    return out;
}

// Each field escape, and the way back where there is one.
TEST_P(FieldTextTest, EscapesAndReadsBack) {
    EXPECT_EQ(Escaped(cli::AppendCsvText, GetParam().text), GetParam().csv);
    EXPECT_EQ(Escaped(cli::AppendJsonString, GetParam().text), GetParam().json);
    // Visible text has to come back byte for byte, including controls and bytes that are not
    // UTF-8.
    EXPECT_EQ(cli::UnescapeVisibleText(cli::VisibleText(GetParam().text)), GetParam().text);
    // Builds a two-column csv list with the escaped text as the machine's name, so reading it must
    // undo the csv escape and restore the raw name.
    const std::string csv =
        "name,mac\n" + Escaped(cli::AppendCsvText, GetParam().text) + ",00:11:22:33:44:55\n";
    const cli::ImportedMachines imported = cli::ReadImport(csv, Format::kCsv, "h");
    ASSERT_EQ(imported.machines.size(), 1u);
    EXPECT_EQ(imported.machines[0].name, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FieldTextTest,
    testing::Values(TextCase{"Plain", "lab 1", "lab 1", "\"lab 1\""},
                    TextCase{"CommaAndQuote", "a,\"b\"", "\"a,\"\"b\"\"\"", "\"a,\\\"b\\\"\""},
                    TextCase{"EndBlanks", " a\t", "\" a\t\"", "\" a\\t\""},
                    TextCase{"Controls", "\x1B[2J\x7F\xC2\x9B", "\\x1B[2J\\x7F\\xC2\\x9B",
                             "\"\\u001B[2J\\u007F\\u009B\""},
                    TextCase{"BackslashesOnlyDoubledBeforeAnEscape", "C:\\x41\\\\srv\\b\\",
                             "C:\\\\x41\\\\\\srv\\b\\", "\"C:\\\\x41\\\\\\\\srv\\\\b\\\\\""},
                    TextCase{"NotUtf8", "caf\xE9", "caf\\xE9", "\"caf\\uFFFD\""},
                    TextCase{"BackslashBeforeAnEscape", "a\\\x01\\\xE9", "a\\\\\\x01\\\\\\xE9",
                             "\"a\\\\\\u0001\\\\\\uFFFD\""},
                    TextCase{"Utf8",
                             "B\xC3\xBC"
                             "ro \xE2\x82\xAC",
                             "B\xC3\xBC"
                             "ro \xE2\x82\xAC",
                             "\"B\xC3\xBC"
                             "ro \xE2\x82\xAC\""}),
    [](const auto& info) { return std::string(info.param.name); });

// What the function prints through an Output on a pipe.
template <typename Printing>
std::string Printed(Printing printing) {
    // Nothing reads the pipe until printing is done, so all output must fit in the pipe's buffer;
    // a larger output would block the write and hang the test.
    int pipe[2];
    EXPECT_EQ(::pipe(pipe), 0);
    {
        // The inner scope ends the Output before its write end is closed, so the read below
        // reaches end of file only after everything it wrote.
        cli::Output output(pipe[1], pipe[1]);
        printing(output);
    }
    ::close(pipe[1]);
    std::string text;
    char buffer[4096];
    // Reads until end of file, which comes only once the write end is closed; an error also ends
    // the loop.
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    return text;
}

// Prints the rows through a RecordWriter with the two fields address and reverse_name, then ends
// it with Finish.
std::string Written(Format format, const std::vector<std::vector<std::string>>& rows) {
    return Printed([&](cli::Output& output) {
        cli::RecordWriter writer(format, {"address", "reverse_name"}, output);
        for (const auto& row : rows) {
            writer.Write(row);
        }
        writer.Finish();
    });
}

// Any fields, and bytes that are not UTF-8 kept beside their JSON string.
TEST(RecordWriterTest, NamesTheFieldsAndKeepsEveryByte) {
    const std::vector<std::vector<std::string>> rows = {{"192.0.2.1", "h\xFF.example"},
                                                        {"192.0.2.2", ""}};
    EXPECT_EQ(Written(Format::kJson, rows),
              "[\n{\"address\": \"192.0.2.1\", \"reverse_name\": \"h\\uFFFD.example\", "
              "\"reverse_name_escaped\": \"h\\\\xFF.example\"},\n"
              "{\"address\": \"192.0.2.2\", \"reverse_name\": \"\"}\n]\n");
    EXPECT_EQ(Written(Format::kCsv, rows),
              "address,reverse_name\n192.0.2.1,h\\xFF.example\n192.0.2.2,\n");
    EXPECT_EQ(Written(Format::kTsv, rows), "192.0.2.1\th\\xFF.example\n192.0.2.2\t\n");
    // No rows still produce a complete, empty json array.
    EXPECT_EQ(Written(Format::kJson, {}), "[]\n");
}

// A first line that an import would take for json, or for a byte order mark, goes escaped.
TEST(RecordWriterTest, TsvThatReadsAsTsv) {
    // Only the first line is guarded: in "  [lab]" the '[' after blanks becomes \x5B, so
    // DetectFormat does not take the export for json, while "[x]" on the second line stays as it
    // is.
    EXPECT_EQ(Written(Format::kTsv, {{"  [lab]", "1"}, {"[x]", "2"}}), "  \\x5Blab]\t1\n[x]\t2\n");
    EXPECT_EQ(Written(Format::kTsv, {{"\xEF\xBB\xBF[x", "1"}}), "\\xEF\\xBB\\xBF[x\t1\n");
    // The export has to read back as tsv and give the same name, which shows the escape is undone
    // on import.
    const std::string exported = Written(Format::kTsv, {{" [lab]", "00:11:22:33:44:55"}});
    ASSERT_EQ(cli::DetectFormat(exported), Format::kTsv);
    const cli::ImportedMachines imported = cli::ReadImport(exported, Format::kTsv, "h");
    ASSERT_EQ(imported.machines.size(), 1u);
    EXPECT_EQ(imported.machines[0].name, " [lab]");
}

// A format of nullopt means none was asked for; quiet is passed through to Options, and the last
// three fields are the exact outputs expected for the lookup, scan and status rows.
struct RowsCase {
    const char* name;
    std::optional<Format> format;
    bool quiet;
    std::string lookup;
    std::string scan;
    std::string status;
};

class NetworkRowsTest : public testing::TestWithParam<RowsCase> {};

// The rows of --lookup, --scan and --status in each format: tsv as the command always printed
// them (a status line holds only the fields of its state), csv and json with every field named.
TEST_P(NetworkRowsTest, InTheFormatAsked) {
    cli::Options options;
    options.format = GetParam().format;
    options.quiet = GetParam().quiet;
    EXPECT_EQ(Printed([&](cli::Output& output) {
                  cli::RowPrinter printer(options, {"name", "mac", "subnet"}, output);
                  // The name nas\1 shows the formats differ: tsv and json print it as nas\\1,
                  // while csv keeps it as it is.
                  printer.Print(cli::LookupRow{"nas\\1", "02-00-00-00-00-0A", "192.0.2.255"});
                  printer.Finish();
              }),
              GetParam().lookup);
    EXPECT_EQ(Printed([&](cli::Output& output) {
                  cli::RowPrinter printer(options, {"address", "mac", "reverse_name", "saved_name"},
                                          output);
                  printer.Print(cli::ScanRow{"192.0.2.10", "02-00-00-00-00-0A", "", "a,b"});
                  // "h\xFF" is not UTF-8, so json adds reverse_name_escaped only to this row; the
                  // empty saved_name in the other row adds nothing.
                  printer.Print(cli::ScanRow{"192.0.2.11", "02-00-00-00-00-0B", "h\xFF", ""});
                  printer.Finish();
              }),
              GetParam().scan);
    EXPECT_EQ(
        Printed([&](cli::Output& output) {
            cli::RowPrinter printer(options, {"name", "state", "address", "age", "reason"}, output);
            printer.Print(cli::StatusRow{"nas", "up", "192.0.2.10", "0.4s", ""});
            // The tab in "pc\t" is escaped as \t in tsv and json, but csv keeps it raw inside
            // quotes.
            printer.Print(cli::StatusRow{"pc\t", "down", "", "", ""});
            printer.Print(cli::StatusRow{"far", "unknown", "", "", "behind the router x"});
            printer.Finish();
        }),
        GetParam().status);
}

// TsvByDefault and TsvAsked expect the same bytes, so leaving the format out must mean tsv. With
// quiet set, even json prints no brackets at all.
INSTANTIATE_TEST_SUITE_P(
    Formats, NetworkRowsTest,
    testing::Values(
        RowsCase{"TsvByDefault", std::nullopt, false, "nas\\\\1\t02-00-00-00-00-0A\t192.0.2.255\n",
                 "192.0.2.10\t02-00-00-00-00-0A\t\ta,b\n"
                 "192.0.2.11\t02-00-00-00-00-0B\th\\xFF\t\n",
                 "nas\tup\t192.0.2.10\t0.4s\npc\\t\tdown\nfar\tunknown\tbehind the router x\n"},
        RowsCase{"TsvAsked", Format::kTsv, false, "nas\\\\1\t02-00-00-00-00-0A\t192.0.2.255\n",
                 "192.0.2.10\t02-00-00-00-00-0A\t\ta,b\n"
                 "192.0.2.11\t02-00-00-00-00-0B\th\\xFF\t\n",
                 "nas\tup\t192.0.2.10\t0.4s\npc\\t\tdown\nfar\tunknown\tbehind the router x\n"},
        RowsCase{"Csv", Format::kCsv, false,
                 "name,mac,subnet\nnas\\1,02-00-00-00-00-0A,192.0.2.255\n",
                 "address,mac,reverse_name,saved_name\n"
                 "192.0.2.10,02-00-00-00-00-0A,,\"a,b\"\n"
                 "192.0.2.11,02-00-00-00-00-0B,h\\xFF,\n",
                 "name,state,address,age,reason\nnas,up,192.0.2.10,0.4s,\n\"pc\t\",down,,,\n"
                 "far,unknown,,,behind the router x\n"},
        RowsCase{"Json", Format::kJson, false,
                 "[\n{\"name\": \"nas\\\\1\", \"mac\": \"02-00-00-00-00-0A\", "
                 "\"subnet\": \"192.0.2.255\"}\n]\n",
                 "[\n{\"address\": \"192.0.2.10\", \"mac\": \"02-00-00-00-00-0A\", "
                 "\"reverse_name\": \"\", \"saved_name\": \"a,b\"},\n"
                 "{\"address\": \"192.0.2.11\", \"mac\": \"02-00-00-00-00-0B\", "
                 "\"reverse_name\": \"h\\uFFFD\", \"reverse_name_escaped\": \"h\\\\xFF\", "
                 "\"saved_name\": \"\"}\n]\n",
                 "[\n{\"name\": \"nas\", \"state\": \"up\", \"address\": \"192.0.2.10\", "
                 "\"age\": \"0.4s\", \"reason\": \"\"},\n"
                 "{\"name\": \"pc\\t\", \"state\": \"down\", \"address\": \"\", "
                 "\"age\": \"\", \"reason\": \"\"},\n"
                 "{\"name\": \"far\", \"state\": \"unknown\", \"address\": \"\", "
                 "\"age\": \"\", \"reason\": \"behind the router x\"}\n]\n"},
        RowsCase{"QuietJsonPrintsNothing", Format::kJson, true, "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rousebeam
