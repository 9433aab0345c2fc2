#pragma once
// Scratch directories, captured log lines and raw file access for tests.
#include "tests/platform/storage/StorageTestSupport.h"

namespace mf::test {
using storage_test::ListTree;
using storage_test::LogCapture;
using storage_test::ReadBytes;
using storage_test::TempDir;
using storage_test::WriteBytes;
}  // namespace mf::test
