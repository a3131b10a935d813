#pragma once
// A world for the advert and cross-promotion components: host types and ad types
// registered, a main camera, a scratch data directory for the settings file, and the
// simulated advert service on a clock the test moves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "ads/ad_types.h"
#include "online/ads/simulated_advert_service.h"
#include "host/camera.h"
#include "host/host_types.h"
#include "host/reflect_builder.h"
#include "online/settings/settings.h"
#include "host/world.h"

namespace sb::test {

class AdTest : public ::testing::Test {
protected:
    AdTest() {
        registerHostTypes(types());
        registerAdTypes(types());
        std::filesystem::create_directories(dataDir);
        world.services.dataDir = dataDir.string();
        camera = world.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<Camera>();
    }
    ~AdTest() override { std::filesystem::remove_all(dataDir); }

    void writeSettings(const std::string& json) {
        std::ofstream(dataDir / Settings::kFileName, std::ios::binary) << json;
    }
    // The simulated phone service; its loads finish when the test moves `clock`.
    SimulatedAdvertService& useSimulatedAdverts(bool failLoads = false) {
        service = std::make_unique<SimulatedAdvertService>(
            SimulatedAdvertService::Options{failLoads, [this] { return clock; }});
        world.services.adverts = service.get();
        return *service;
    }
    void frames(int n, float realSeconds = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            world.input.beginFrame();
            world.frame(realSeconds);
        }
    }

    std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
        ("stickbox_ads_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    double clock = 0;
    std::unique_ptr<SimulatedAdvertService> service;
    World world{3};
    Object* camera = nullptr;
};

}  // namespace sb::test
