#include "engine/platform/DeviceServices.h"

#include "engine/platform/HeadlessDeviceServices.h"

namespace engine::platform {

namespace {

DeviceServices* g_current = nullptr;

}  // namespace

DeviceServices& DeviceServices::Current() {
    static HeadlessDeviceServices standIn;
    return g_current != nullptr ? *g_current : standIn;
}

void DeviceServices::SetCurrent(DeviceServices* services) { g_current = services; }

}  // namespace engine::platform
