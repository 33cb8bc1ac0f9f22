#pragma once

// What --verbose prints of a wake, in English, from the network layer's structured report:
// before sending, where the datagram goes and what may stop it, each warning with what would
// reach the machine instead; after sending, what the kernel did with it.

#include <string>
#include <string_view>
#include <vector>

#include "net/WakeReport.h"
#include "wake/WakeDatagram.h"

namespace rousebeam::cli {

// "  192.0.2.255 port 9 leaves by eth0 from 192.0.2.1: the directed broadcast of 192.0.2.0/24",
// and the other addresses of a name with several.
std::string WhereLine(const net::WakeReport& report, std::string_view hostText,
                      const std::vector<net::InetAddress>& others, std::uint16_t port);

// Each warning as its line for standard error, after "warning: ".
std::vector<std::string> WarningTexts(const net::WakeReport& report);

// The wake command that would reach the machine: "--mac M --host 192.0.2.255", with
// --interface and --port where needed; the suggestions joined by ", or ".
std::string SuggestionText(const std::vector<net::WakeSuggestion>& suggestions, const MacBytes& mac,
                           std::uint16_t port);

// What happened to a unicast wake: for standard output when it left ("  left for MAC on IF"),
// for standard error when it was dropped or undecided; dropped says so in failed.
struct DeliveryText {
    std::string line;
    bool toStandardError = false;
    bool failed = false;
};
DeliveryText DeliveryLine(const net::Delivery& delivery, const MacBytes& mac, std::uint16_t port);

// The datagram's bytes as pairs of hex digits separated by blanks, indented as the where-line.
std::string HexLine(const WakeDatagram& datagram);

}  // namespace rousebeam::cli
