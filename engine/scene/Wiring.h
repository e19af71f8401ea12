// The wiring a behaviour cannot work without, checked once, when it wakes. A behaviour lists the
// fields the scene must set for it, each under its own name:
//
//   void LevelController::Awake() {
//       engine::RequireWiring(*this, {{"gridManager", gridManager}, {"inventoryManager", inventoryManager}});
//   }
//
// Every field not set (an empty handle or one whose object is gone already, a null record, an
// empty list or one with such a handle in it) is logged as an error that names the object, the
// behaviour and the field, and the behaviour is switched off (SetEnabled(false)): it never runs
// half wired, and its code takes those fields as set. A field the behaviour can do without is
// not listed; its code says what happens without it.
#pragma once

#include "engine/scene/Handle.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

// One field of a behaviour's wiring: its name and whether the scene set it.
struct WiredField {
    template <typename T>
    WiredField(std::string_view fieldName, const Handle<T>& handle)
        : name(fieldName), set(static_cast<bool>(handle)) {}
    WiredField(std::string_view fieldName, const ObjectHandle& handle)
        : name(fieldName), set(static_cast<bool>(handle)) {}
    // A record the scene points the behaviour at (settings, level lists), which outlives it.
    template <typename T>
    WiredField(std::string_view fieldName, const T* record) : name(fieldName), set(record != nullptr) {}
    // A list of components (a row of stars): set when it holds at least one and each is set.
    template <typename T>
    WiredField(std::string_view fieldName, const std::vector<Handle<T>>& handles)
        : name(fieldName),
          set(!handles.empty() && std::all_of(handles.begin(), handles.end(), [](const Handle<T>& handle) {
              return static_cast<bool>(handle);
          })) {}

    std::string_view name;
    bool set;
};

// True when every field is set; otherwise each missing one is logged and the behaviour is
// switched off.
bool RequireWiring(Behaviour& behaviour, std::initializer_list<WiredField> fields);

} // namespace engine
