// Replaces the platform services for the life of the guard; the system's
// come back when it goes.
#pragma once

#include <memory>

#include "project/PlatformServices.h"

class TPlatformGuard {
public:
    explicit TPlatformGuard(std::unique_ptr<IPlatformServices> services = nullptr) {
        SetPlatform(std::move(services));
    }
    ~TPlatformGuard() { SetPlatform(nullptr); }
    TPlatformGuard(const TPlatformGuard&) = delete;
    TPlatformGuard& operator=(const TPlatformGuard&) = delete;
};
