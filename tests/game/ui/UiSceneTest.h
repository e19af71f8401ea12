// A small interface scene for the page, tab and button tests: input, interface and tween
// systems over the headless fixture, a full-window root surface, helpers that build pages and
// buttons the way the game scene does, and a player's click on a widget.
#pragma once

#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/GameSceneTest.h"

#include <cmath>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class UiSceneTest : public GameSceneTest {
protected:
    UiSceneTest() {
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::RectTransform>();
    }

    // An inactive object under `parent` (the root surface when none) with a layout rectangle
    // that fills its parent.
    engine::SceneObject& Panel(std::string name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = Scene().CreateObject(std::move(name), nullptr, false);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeOffset({0.0f, 0.0f});
        object.GetTransform().SetParent(&(parent != nullptr ? *parent : root).GetTransform(), false);
        return object;
    }

    // A page object: surface, filling rectangle and group control, plus the page behaviour.
    // Left inactive for the caller to configure and activate.
    template <typename Page> Page& MakePage(std::string name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = Panel(std::move(name), parent);
        object.AddComponent<engine::Canvas>();
        object.AddComponent<engine::CanvasGroup>();
        return object.AddComponent<Page>();
    }

    // A 200 x 200 button (a picture that catches touches) centred at `position` in its parent,
    // active, with the button behaviour T added before it wakes.
    template <typename T = engine::Button>
    T& MakeButton(std::string name, engine::SceneObject& parent, glm::vec2 position = {0.0f, 0.0f}) {
        engine::SceneObject& object = Scene().CreateObject(std::move(name), nullptr, false);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeOffset({200.0f, 200.0f});
        rect.SetAnchoredPosition(position);
        object.AddComponent<engine::Image>();
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        T* behaviour = nullptr;
        if constexpr (std::is_base_of_v<engine::Button, T>) {
            behaviour = &object.AddComponent<T>();
        } else {
            object.AddComponent<engine::Button>();
            behaviour = &object.AddComponent<T>();
        }
        object.SetActive(true);
        return *behaviour;
    }

    // A finger goes down at the middle of the widget, the frame runs, it comes up there and the
    // frame runs again: a button clicks on that release.
    void Click(const engine::SceneObject& widget) {
        const glm::vec2 at = widget.GetComponent<engine::RectTransform>()->ScreenRect().Center();
        input.QueuePointerDown(0, at);
        Step();
        input.QueuePointerUp(0, at);
        Step();
    }
    void PressKey(engine::Key key) {
        input.QueueKeyDown(key);
        Step();
        input.QueueKeyUp(key);
    }

    // Every line logged so far, as "level: text".
    std::vector<std::string> Logged() const {
        std::vector<std::string> lines;
        for (const engine::LogEntry& entry : log.Entries()) {
            lines.push_back(std::string(engine::ToString(entry.level)) + ": " + entry.text);
        }
        return lines;
    }

    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / frame))); }
    // Frames stepped until `condition` holds (checked after each frame), -1 if not within `limit`.
    int FramesUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int frames = 1; frames <= limit; ++frames) {
            Step();
            if (condition()) {
                return frames;
            }
        }
        return -1;
    }

    engine::InputSystem& input = Scene().AddSystem<engine::InputSystem>();
    engine::UiSystem& ui = Scene().AddSystem<engine::UiSystem>(Scene(), input);
    engine::TweenSystem& tweens = Scene().AddSystem<engine::TweenSystem>(Scene());
    engine::SceneObject& root = Scene().CreateObject("Interface");
};
