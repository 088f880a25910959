/*
 * Builds a desktop host around each test and removes it afterwards, clearing bridge callbacks left
 * from before so that codes reported by pumping land in this test's videoCodes.
 */
#include "DesktopHostFixture.h"

#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/ShareNativeBridge.h"
#include "base/Clock.h"
#include "base/FileUtils.h"

namespace native_test {

void DesktopHostTest::SetUp() {
  engine::Clock::setFixed(1714523400);  // 2024-05-01 09:30:00 in Tokyo
  NativeExt::CommonNativeBridge::showMsgBox(nullptr, "");
  NativeExt::ShareNativeBridge::setCallFunc(nullptr);
  NativeExt::AdNativeBridge::setAdCallBack([this](int code) { videoCodes.push_back(code); });
  restartHost(DesktopHost::Options());
}

void DesktopHostTest::TearDown() {
  host.reset();
  // The callback holds this, so it is dropped before the fixture goes.
  NativeExt::AdNativeBridge::setAdCallBack(nullptr);
  engine::Clock::useSystem();
}

void DesktopHostTest::restartHost(DesktopHost::Options options) {
  // Plain assignment would build the new host while the old one still lived; resetting first keeps
  // the two from overlapping.
  host.reset();
  host = std::make_unique<DesktopHost>(presenter, launcher, std::move(options));
  host->install();
}

std::string DesktopHostTest::readWritable(const std::string& name) const {
  return engine::FileUtils::getInstance().getStringFromFile(dir.path() + name);
}

}  // namespace native_test
