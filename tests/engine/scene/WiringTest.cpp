// The wiring a behaviour requires, checked when it wakes: what is missing is named in the log,
// and a behaviour missing any of it is switched off before it ever runs.
#include "engine/scene/Wiring.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class Lamp : public engine::Behaviour {
public:
    engine::Handle<Lamp> partner;
    engine::ObjectHandle shade;
    const float* brightness = nullptr; // a record that outlives the scene
    std::vector<engine::Handle<Lamp>> row;
    int enables = 0;

protected:
    void Awake() override {
        engine::RequireWiring(
            *this, {{"partner", partner}, {"shade", shade}, {"brightness", brightness}, {"row", row}});
    }
    void OnEnable() override { ++enables; }
};

struct WiringCase {
    const char* what;
    bool partner;    // set to a living lamp
    bool shade;      // set to a living object
    bool shadeGone;  // set, to an object destroyed before the lamp wakes
    bool brightness; // pointed at a record
    std::string row; // one letter per place: L the other lamp, _ an empty handle
    std::vector<std::string> missing;
};

class Wiring : public ::testing::TestWithParam<WiringCase> {};

TEST_P(Wiring, WhatIsMissingIsNamedAndTheBehaviourIsSwitchedOff) {
    const WiringCase& c = GetParam();
    engine::LogCapture log;
    engine::Scene scene;
    engine::SceneObject& other = scene.CreateObject("Other");
    Lamp& otherLamp = other.AddComponent<Lamp>();
    engine::SceneObject& shade = scene.CreateObject("Shade");
    engine::SceneObject& hall = scene.CreateObject("Hall", nullptr, false);
    Lamp& lamp = hall.AddComponent<Lamp>();
    if (c.partner) {
        lamp.partner = other.GetHandle(&otherLamp);
    }
    if (c.shade || c.shadeGone) {
        lamp.shade = shade.Handle();
    }
    const float brightness = 0.5f;
    if (c.brightness) {
        lamp.brightness = &brightness;
    }
    for (const char place : c.row) {
        lamp.row.push_back(place == 'L' ? other.GetHandle(&otherLamp) : engine::Handle<Lamp>{});
    }
    if (c.shadeGone) {
        scene.Destroy(shade);
        scene.FlushDestroyed();
    }
    log.Clear(); // the other lamp's own complaints
    hall.SetActive(true);

    EXPECT_EQ(log.Count(engine::LogLevel::Error), static_cast<int>(c.missing.size()));
    for (const std::string& field : c.missing) {
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Error, "Lamp on 'Hall' is not wired: its `" + field +
                                                      "` is not set in the scene. It is switched off."))
            << field;
    }
    const bool wired = c.missing.empty();
    EXPECT_EQ(lamp.Enabled(), wired);
    EXPECT_EQ(lamp.enables, wired ? 1 : 0) << "a half-wired behaviour never runs";
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(lamp.IsActiveAndEnabled(), wired);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Wiring,
    ::testing::Values(
        WiringCase{"AllSet", true, true, false, true, "LL", {}},
        WiringCase{"NoPartner", false, true, false, true, "LL", {"partner"}},
        WiringCase{"NoRecord", true, true, false, false, "LL", {"brightness"}},
        WiringCase{"RowWithAGap", true, true, false, true, "L_L", {"row"}},
        WiringCase{"NothingSet", false, false, false, false, "", {"partner", "shade", "brightness", "row"}},
        WiringCase{"ShadeDestroyed", true, false, true, true, "LL", {"shade"}}),
    [](const ::testing::TestParamInfo<WiringCase>& param) { return std::string(param.param.what); });

} // namespace
