#pragma once

namespace rousebeam::test_support {

// Tests that catch or send wakes on 127.0.0.1 port 2050 take turns within one network
// namespace: the first call blocks until no other test process there holds the turn, and the
// process keeps it until it exits. Tests in a namespace of their own never wait for others,
// which a lock of the test runner could not know.
void TakeTurnOnPort2050();

}  // namespace rousebeam::test_support
