// Handles to components: made from the component itself, read as its base or as const, and null
// once the object is gone, also when a new object takes its place in the scene.
#include "engine/scene/Handle.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

class Lamp : public engine::Behaviour {
public:
    int watts = 60;
};

TEST(Handle, ReadsAsItsBaseAndAsConstUntilItsObjectIsGoneEvenWhenTheSlotIsReused) {
    engine::Scene scene;
    engine::SceneObject& hall = scene.CreateObject("Hall");
    Lamp& lamp = hall.AddComponent<Lamp>();

    const engine::Handle<Lamp> handle = engine::HandleTo(lamp);
    const engine::Handle<const Lamp> readOnly = handle;
    const engine::Handle<engine::Behaviour> base = handle;
    EXPECT_EQ(handle.Get(), &lamp);
    EXPECT_EQ(readOnly->watts, 60);
    EXPECT_EQ(base.Get(), &lamp);
    EXPECT_EQ(&*handle, &lamp);
    const engine::ObjectHandle object = hall.Handle();
    EXPECT_EQ(&*object, &hall);
    EXPECT_EQ(object->Name(), "Hall");

    scene.Destroy(hall);
    scene.FlushDestroyed();
    engine::SceneObject& kitchen = scene.CreateObject("Kitchen");
    kitchen.AddComponent<Lamp>();
    ASSERT_EQ(kitchen.Handle().Index(), object.Index()) << "the new object takes the freed slot";
    EXPECT_FALSE(handle);
    EXPECT_FALSE(readOnly);
    EXPECT_FALSE(base);
    EXPECT_FALSE(object);
}

} // namespace
