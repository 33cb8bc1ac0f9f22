/*
 * Builds the datagram for MAC 12:34:56:78:9A:BC and checks each region in turn. It expects a
 * 15-byte head carrying the MAC, then sixteen 6-byte copies of the MAC from offset 15 up to 111,
 * then a 6-byte tail.
 */
#include <gtest/gtest.h>

#include "wake/WakeDatagram.h"

namespace rousebeam {
namespace {

TEST(WakeDatagramTest, LaysOutHeadMagicSequenceAndTail) {
    const WakeDatagram datagram = BuildWakeDatagram({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});

    const std::vector<std::uint8_t> head = {0x00, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x00,
                                            0x74, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<std::uint8_t>(datagram.begin(), datagram.begin() + 15), head);
    // Offsets 15, 21 and so on up to 105 give sixteen copies, ending exactly at 111.
    for (std::size_t offset = 15; offset < 111; offset += 6) {
        const std::vector<std::uint8_t> copy(datagram.begin() + offset,
                                             datagram.begin() + offset + 6);
        EXPECT_EQ(copy, (std::vector<std::uint8_t>{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}))
            << "copy at offset " << offset;
    }
    const std::vector<std::uint8_t> tail = {0x40, 0x00, 0x90, 0x90, 0x40, 0x00};
    EXPECT_EQ(std::vector<std::uint8_t>(datagram.begin() + 111, datagram.end()), tail);
}

}  // namespace
}  // namespace rousebeam
