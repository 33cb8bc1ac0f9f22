#include "cli/Commands.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/ServiceWait.h"
#include "common/Exception.h"
#include "common/FullStop.h"
#include "machines/IniFile.h"
#include "machines/ListText.h"
#include "wake/MacText.h"
#include "wake/WakeDatagram.h"

namespace rousebeam::cli {
namespace {

// One machine to wake, its texts as the window would hand them to the wake.
struct Target {
    std::string name;  // as the user typed or sees it, for the messages
    std::string macText;
    std::string hostText;
};

// Each line goes out at once: a log of both streams keeps their order, and a wake shows before a
// long --wait even through a pipe.
void PrintLine(std::FILE* stream, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

void PrintFailure(std::string_view name, std::string_view message) {
    std::string line = "rousebeam-wake: ";
    line += name;
    line += ": ";
    line += message;
    PrintLine(stderr, line);
}

std::string MacNotation(const MacBytes& mac) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : mac) {
        if (!text.empty()) {
            text += ':';
        }
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

// "Lab: 3 wake datagrams for 00:11:22:33:44:55 sent to lab.example (192.0.2.9) port 9"
std::string SentLine(const Target& target, const Ipv4Address& address, const Options& options) {
    std::string line = target.name + ": ";
    line +=
        options.count == 1 ? "wake datagram" : std::to_string(options.count) + " wake datagrams";
    line += " for " + MacNotation(DecodeMacText(target.macText)) + " sent to ";
    const std::string dotted = DottedText(address);
    const std::string shownHost = list_text::Shown(target.hostText);
    line += shownHost == dotted ? dotted : shownHost + " (" + dotted + ")";
    line += " port " + std::to_string(options.port);
    return line;
}

// Sends the count of datagrams, each from a socket of its own as the window's wake makes it.
bool Wake(const Target& target, const Options& options) {
    try {
        Ipv4Address address{};
        for (int sent = 0; sent < options.count; ++sent) {
            if (sent > 0) {
                std::this_thread::sleep_for(options.interval);
            }
            address = SendWakeDatagram(target.macText, target.hostText, options.port);
        }
        if (!options.quiet) {
            PrintLine(stdout, SentLine(target, address, options));
        }
        return true;
    } catch (const Exception& error) {
        PrintFailure(target.name, OneLineMessage(error.Message()));
        return false;
    }
}

std::string MacTextToSend(std::string_view shownMac) {
    return RemoveMacSeparators(OneBytePerCharacter(shownMac));
}

// The machine of a saved section; name is what the messages call it.
Target SavedTarget(const SectionValues& section, std::string name) {
    return {std::move(name), MacTextToSend(list_text::Shown(section.values[0])), section.values[1]};
}

}  // namespace

std::string OneLineMessage(std::string_view message) {
    const std::string shown = WithFullStop(message);
    std::string line;
    line.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown.compare(i, 2, "\r\n") == 0) {
            line += ": ";
            ++i;
        } else {
            line += shown[i];
        }
    }
    return line;
}

int WakeMachines(const Options& options, const MachineListFiles& list) {
    bool allSent = true;
    if (options.mode == Options::Mode::kAddress) {
        const std::string shownMac = list_text::Shown(options.mac);
        allSent = Wake({shownMac, MacTextToSend(shownMac), options.host}, options);
    } else {
        const IniFile store(list);
        if (options.mode == Options::Mode::kAll) {
            for (const SectionValues& section : store.ReadSections({"MAC", "Subnet"})) {
                allSent =
                    Wake(SavedTarget(section, list_text::Shown(section.name)), options) && allSent;
            }
        } else {
            for (const std::string& name : options.names) {
                if (std::optional<SectionValues> section =
                        store.FindSection(name, {"MAC", "Subnet"})) {
                    allSent = Wake(SavedTarget(*section, name), options) && allSent;
                } else {
                    PrintFailure(name, "no machine named \"" + name + "\" in " + store.ReadPath());
                    allSent = false;
                }
            }
        }
    }
    if (!allSent) {
        return 1;
    }
    if (options.wait) {
        const ServiceAddress& service = *options.wait;
        if (!WaitForService(service.host, service.port, options.timeout)) {
            PrintLine(stderr, "rousebeam-wake: " + service.text + " did not answer within " +
                                  std::to_string(options.timeout.count()) + " s");
            return 1;
        }
        if (!options.quiet) {
            PrintLine(stdout, service.text + " answered");
        }
    }
    return 0;
}

int ListMachines(const MachineListFiles& list) {
    for (const SectionValues& section : IniFile(list).ReadSections({"MAC", "Subnet"})) {
        PrintLine(stdout, list_text::Shown(section.name) + '\t' +
                              list_text::Shown(section.values[0]) + '\t' +
                              list_text::Shown(section.values[1]));
    }
    return 0;
}

}  // namespace rousebeam::cli
