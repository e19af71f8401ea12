// A headless scene with the input and interface systems, a drawing surface at the root and
// helpers to place elements and to touch the screen. The window starts at the 1080 x 1920
// reference, so one interface unit is one pixel unless a test resizes it.
#pragma once

#include "engine/input/InputSystem.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <string>

class UiScene : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    // An element under `parent` with its anchors at one point, placed by its pivot.
    engine::SceneObject& Element(std::string name, engine::SceneObject& parent, glm::vec2 anchor,
                                 glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
        engine::SceneObject& object = scene.CreateObject(std::move(name), &parent.GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition(position);
        rect.SetSizeOffset(size);
        return object;
    }

    // An element that covers the given pixels of the reference window (bottom-left origin).
    engine::SceneObject& Area(std::string name, engine::SceneObject& parent, glm::vec2 min, glm::vec2 max) {
        return Element(std::move(name), parent, {0.0f, 0.0f}, min, max - min, {0.0f, 0.0f});
    }

    // A button with an image over the given pixels; counts its clicks.
    engine::Button& MakeButton(std::string name, engine::SceneObject& parent, glm::vec2 min, glm::vec2 max,
                               int& clicks) {
        engine::SceneObject& object = Area(std::move(name), parent, min, max);
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        button.AddClickListener([&clicks] { ++clicks; });
        return button;
    }

    void Tap(glm::vec2 down, glm::vec2 up) {
        input.QueuePointerDown(0, down);
        input.QueuePointerUp(0, up);
        scene.Step(frame);
    }

    engine::LogCapture log;
    engine::Scene scene;
    engine::InputSystem& input = scene.AddSystem<engine::InputSystem>();
    engine::UiSystem& ui = scene.AddSystem<engine::UiSystem>(scene, input);
    engine::SceneObject& root = MakeRoot();

private:
    engine::SceneObject& MakeRoot() {
        engine::SceneObject& object = scene.CreateObject("surface");
        object.AddComponent<engine::Canvas>();
        object.AddComponent<engine::RectTransform>();
        return object;
    }
};
