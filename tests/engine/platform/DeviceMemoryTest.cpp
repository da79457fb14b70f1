// The device's memory size: the machine's own, or the one a test fixes.
#include <gtest/gtest.h>

#include "engine/platform/DeviceInfo.h"

TEST(DeviceMemory, TheMachinesMemoryUnlessATestFixesIt) {
  EXPECT_GT(engine::DeviceInfo::SystemMemorySize(), 256);
  engine::DeviceInfo::SetSystemMemorySize(1536);
  EXPECT_EQ(engine::DeviceInfo::SystemMemorySize(), 1536);
  engine::DeviceInfo::SetSystemMemorySize(std::nullopt);
  EXPECT_GT(engine::DeviceInfo::SystemMemorySize(), 256);
}
