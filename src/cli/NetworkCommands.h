#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Formats.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "machines/ListLocation.h"
#include "net/MacLookup.h"
#include "net/NetworkState.h"
#include "wake/WakeDatagram.h"

namespace rousebeam::cli {

// --verbose: where a wake to the address goes, as the kernel routes it now, as the line to
// print after the wake line; what may stop it is added to warnings.
std::vector<std::string> DescribeWake(net::NetworkState& state, std::string_view hostText,
                                      const net::InetAddress& address,
                                      const std::vector<net::InetAddress>& others,
                                      const WakeRoute& route, std::vector<std::string>& warnings);

// The datagram's bytes as pairs of hex digits separated by blanks, indented as the where-line.
std::string HexLine(const WakeDatagram& datagram);

// One row of each command's output, by the names of its fields.
struct LookupRow {
    std::string name;  // the host as given
    std::string mac;
    std::string subnet;
};
struct ScanRow {
    std::string address;
    std::string mac;
    std::string reverse_name;
    std::string saved_name;
};
struct StatusRow {
    std::string name;
    std::string state;  // "up", "down" or "unknown"
    std::string address;
    std::string age;
    std::string reason;
};
void PrintRow(Output& output, const LookupRow& row);
void PrintRow(Output& output, const ScanRow& row);
void PrintRow(Output& output, const StatusRow& row);

// The rows of one command in the format of --format: tab-separated by PrintRow, as always
// without it, or csv or json under the field names; nothing with --quiet. Finish ends the
// document, also when no row was printed.
class RowPrinter {
public:
    RowPrinter(const Options& options, std::vector<std::string> fields, Output& output);
    void Print(const LookupRow& row);
    void Print(const ScanRow& row);
    void Print(const StatusRow& row);
    void Finish();

private:
    template <typename Row>
    void PrintFields(const Row& row, std::vector<std::string> fields);

    Output& output_;
    bool quiet_;
    std::optional<RecordWriter> writer_;  // none for tsv
};

// The MAC and subnet of a host that is up, as --lookup prints them; nullopt when it cannot be
// learned, after the failure line is printed.
std::optional<net::MacOfHost> LookUpHost(net::NetworkState& state, const std::string& host,
                                         std::chrono::seconds timeout, Output& output);
// Exit status 0 when every host answered, 1 otherwise.
int LookUpHosts(const Options& options, Output& output);
// Exit status 0 when every network was swept, 1 otherwise.
int ScanNetworks(const Options& options, const MachineListFiles& list, Output& output);
// 0 when every machine is up, 1 when any is down, 3 when none is down but some are unknown.
int CheckStatus(const Options& options, const MachineListFiles& list, Output& output);

}  // namespace rousebeam::cli
