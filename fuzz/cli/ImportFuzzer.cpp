// Arbitrary text read as every import format: no crash, no sanitizer report, and only machines
// the list can hold. Arbitrary names and subnets written by --list's writer in each format and
// read back: the very same bytes.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Formats.h"
#include "cli/Output.h"
#include "wake/MacText.h"

namespace {

namespace cli = rousebeam::cli;

// Aborts whether or not assertions are compiled in, and libFuzzer reports an abort as a crash and
// keeps the input that caused it.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// True when either a CR or an LF appears anywhere. The round trip below leaves such names and
// subnets out, and no imported name or subnet may contain one.
bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Writes the rows through the real RecordWriter into an anonymous in-memory file and returns its
// whole content. The same descriptor serves as both streams of Output.
std::string Written(cli::Format format, const std::vector<std::vector<std::string>>& rows) {
    const int file = ::memfd_create("export", MFD_CLOEXEC);
    Require(file >= 0);
    {
        cli::Output output(file, file);
        cli::RecordWriter writer(format, {"name", "mac", "subnet"}, output);
        for (const auto& row : rows) {
            writer.Write(row);
        }
        writer.Finish();
        Require(!output.Failed());
    }
    // The size comes from seeking to the end. pread then reads from offset 0 whatever the file
    // position is, and a short read aborts.
    std::string text(static_cast<std::size_t>(::lseek(file, 0, SEEK_END)), '\0');
    Require(::pread(file, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()));
    ::close(file);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // At most 2048 bytes are taken first, so the bytes that remain feed the rows below.
    const std::string text = input.ConsumeRandomLengthString(2048);
    for (cli::Format format :
         {cli::Format::kTsv, cli::Format::kCsv, cli::Format::kJson, cli::Format::kEthers}) {
        const cli::ImportedMachines imported = cli::ReadImport(text, format, "h");
        for (const auto& machine : imported.machines) {
            Require(!machine.name.empty() && !HasLineBreak(machine.name));
            Require(!machine.subnet.empty() && !HasLineBreak(machine.subnet));
            Require(rousebeam::IsStrictMacNotation(machine.mac));
        }
    }
    // The result is ignored: arbitrary text only has to get through DetectFormat.
    cli::DetectFormat(text);

    std::vector<std::vector<std::string>> rows;
    // At most four rows. Pairs that are skipped still use up input, so the loop ends when the
    // bytes run out. Every row has the same MAC, so the round trip checks only names and subnets.
    while (rows.size() < 4 && input.remaining_bytes() > 0) {
        std::string name = input.ConsumeRandomLengthString(32);
        std::string subnet = input.ConsumeRandomLengthString(32);
        if (name.empty() || subnet.empty() || HasLineBreak(name) || HasLineBreak(subnet)) {
            continue;
        }
        rows.push_back({name, "00:11:22:33:44:55", subnet});
    }
    // Ethers is left out here, since only these three formats are written back.
    for (cli::Format format : {cli::Format::kTsv, cli::Format::kCsv, cli::Format::kJson}) {
        const std::string exported = Written(format, rows);
        // Detection is required only when there are rows, so an empty export may be detected as
        // any format.
        Require(cli::DetectFormat(exported) == format || rows.empty());
        const cli::ImportedMachines imported = cli::ReadImport(exported, format, "");
        Require(imported.faults.empty());
        Require(imported.machines.size() == rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Require(imported.machines[i].name == rows[i][0]);
            Require(imported.machines[i].subnet == rows[i][2]);
        }
    }
    return 0;
}
