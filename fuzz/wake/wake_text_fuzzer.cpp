// Feeds arbitrary bytes to the text parsers of a wake; none may crash, read
// out of bounds, or accept something it then reads differently.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "wake/HostAddress.h"
#include "wake/MacText.h"
#include "wake/WakeErrors.h"

// Takes the raw bytes as text, with no terminator and no length limit.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Any input longer than eight bytes must give 0 from HexToValue, whatever its characters.
    if (size > 8 && rousebeam::HexToValue(text) != 0)
        std::abort();

    const std::string macText = rousebeam::RemoveMacSeparators(text);
    try {
        // Decoded byte k must equal HexToValue of characters 2k and 2k+1. For example,
        // "123456789ABC" gives 0x12 first.
        const rousebeam::MacBytes mac = rousebeam::DecodeMacText(macText);
        for (std::size_t k = 0; k < mac.size(); ++k) {
            if (mac[k] != rousebeam::HexToValue(std::string_view(macText).substr(2 * k, 2)))
                std::abort();
        }
    } catch (const rousebeam::ERangeError&) {
        // A refusal is allowed only when fewer than twelve characters remain once the separators
        // are removed.
        if (macText.size() >= 12)
            std::abort();
    }

    // Parse, print as four decimal numbers joined by dots, and parse again. The result must be the
    // same address.
    if (const auto address = rousebeam::ParseDottedAddress(text)) {
        const std::string written =
            std::to_string((*address)[0]) + '.' + std::to_string((*address)[1]) + '.' +
            std::to_string((*address)[2]) + '.' + std::to_string((*address)[3]);
        if (rousebeam::ParseDottedAddress(written) != address)
            std::abort();
    }
    return 0;
}
