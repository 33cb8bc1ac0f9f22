#include "cli/ListEdits.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Formats.h"
#include "cli/LookupCommand.h"
#include "common/FileDescriptor.h"
#include "machines/IniFile.h"
#include "machines/ListFile.h"
#include "machines/MachineEdits.h"
#include "machines/MachineNames.h"

namespace rousebeam::cli {
namespace {

// Bad rows shown of an import that is refused; the rest are counted.
constexpr std::size_t kBadRowsShown = 20;

// One save of the edits; nullopt, with the failure printed, when the list was not written.
std::optional<SavedMachines> Save(const MachineListFiles& list,
                                  const std::vector<MachineEdit>& edits, Output& output) {
    try {
        return IniFile(list).SaveMachines(edits);
    } catch (const EIniFileException& error) {
        output.PrintFailure(VisibleText(error.Message() + ": " + ListSaveFailureText(error)));
        return std::nullopt;
    }
}

// The whole input, or nullopt with the failure printed.
std::optional<std::string> ReadInput(const std::string& file, int inputDescriptor, Output& output) {
    const auto fail = [&](const std::string& reason) {
        output.PrintFailure(VisibleText(file + ": " + reason));
        return std::nullopt;
    };
    FileDescriptor opened;
    int descriptor = inputDescriptor;
    if (file != "-") {
        opened.Reset(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
        if (!opened.IsOpen()) {
            return fail(std::strerror(errno));
        }
        descriptor = opened.Get();
    }
    // Sized once for a regular file: grown by doubling, a large import would be copied on the
    // way and touch twice its pages.
    std::string text;
    if (struct stat status; ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        text.reserve(std::min(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)),
                              kMaxListFileBytes));
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return fail(std::strerror(errno));
        }
        if (got == 0) {
            return text;
        }
        // No list may be larger, so neither may what goes into one.
        if (text.size() + static_cast<std::size_t>(got) > kMaxListFileBytes) {
            return fail(ListReadFailureText(EFBIG));
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

int AddMachine(const Options& options, const MachineListFiles& list, Output& output) {
    const std::string& name = options.names.front();
    // The edit views the texts, so the host's stay here until the save.
    std::optional<net::MacOfHost> host;
    if (!options.fromHost.empty()) {
        // Learned before the list is locked: the lookup may take the whole timeout.
        net::NetworkState state;
        host = LookUpHost(state, options.fromHost, options.timeout, output);
        if (!host) {
            return 1;
        }
    }
    const MachineEdit edit{MachineEdit::Kind::kWrite, name,
                           host ? host->macText : options.addressed.front().mac,
                           host ? host->subnetText : options.addressed.front().host};
    const std::optional<SavedMachines> saved = Save(list, {edit}, output);
    if (!saved) {
        return 1;
    }
    if (!options.quiet) {
        output.Print(std::string(saved->found.front() ? "updated " : "added ") + VisibleText(name));
    }
    return 0;
}

int RemoveMachines(const Options& options, const MachineListFiles& list, Output& output) {
    // Messages name the list that was looked in, as a wake's do.
    const std::string listPath = IniFile(list).ReadPath();
    std::vector<MachineEdit> edits;
    for (const std::string& name : options.names) {
        edits.push_back({MachineEdit::Kind::kRemove, name, {}, {}});
    }
    const std::optional<SavedMachines> saved = Save(list, edits, output);
    if (!saved) {
        return 1;
    }
    int status = 0;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const std::string& name = options.names[i];
        // A name given twice is removed by its first mention.
        if (saved->found[i]) {
            if (!options.quiet) {
                output.Print("removed " + VisibleText(name));
            }
        } else if (std::none_of(options.names.begin(), options.names.begin() + i,
                                [&](const std::string& earlier) {
                                    return SameMachineName(earlier, name);
                                })) {
            output.PrintFailure(VisibleText(name) + ": " +
                                VisibleText("no machine named \"" + name + "\" in " + listPath));
            status = 1;
        }
    }
    return status;
}

int ImportMachines(const Options& options, const MachineListFiles& list, Output& output,
                   int inputDescriptor) {
    const std::string& file = options.importFile;
    const std::optional<std::string> text = ReadInput(file, inputDescriptor, output);
    if (!text) {
        return 1;
    }
    const Format format = options.format.value_or(DetectFormat(*text));
    if (format == Format::kEthers && options.importSubnet.empty()) {
        throw UsageError("--import of an ethers file needs --host, the subnet of its machines");
    }
    ImportedMachines imported = ReadImport(*text, format, options.importSubnet);

    for (std::size_t i = 0; i < imported.faults.size() && i < kBadRowsShown; ++i) {
        const RowFault& fault = imported.faults[i];
        output.PrintFailure(VisibleText(file) + ":" + std::to_string(fault.line) + ": " +
                            VisibleText(fault.reason));
    }
    if (!imported.faults.empty()) {
        if (imported.faults.size() > kBadRowsShown) {
            output.PrintFailure(VisibleText(file) + ": " +
                                std::to_string(imported.faults.size() - kBadRowsShown) +
                                " more rows cannot be taken");
        }
        output.PrintFailure(VisibleText(file) + ": nothing imported");
        return 1;
    }

    // A name repeated in the file keeps the place of its first row and the texts of its last,
    // as writing the rows one by one would; it counts once.
    const std::vector<MachineEdit>& edits = imported.machines;
    std::size_t machines = 0;
    std::size_t added = 0;
    if (!edits.empty()) {
        const std::optional<SavedMachines> saved = Save(list, edits, output);
        if (!saved) {
            return 1;
        }
        machines = saved->machines;
        // Only a name's first row can find it missing; its repeats find it written.
        added = static_cast<std::size_t>(std::ranges::count(saved->found, false));
    }
    if (!options.quiet) {
        output.Print(std::to_string(added) + " added, " + std::to_string(machines - added) +
                     " updated");
    }
    return 0;
}

}  // namespace rousebeam::cli
