// Cards and particles are taken and returned many times a second: once the pool has warmed up,
// neither a take of a free instance nor a return (direct or delayed) may touch the heap.
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {

using engine::ObjectPool;
using engine::Scene;
using engine::SceneObject;

class Counter : public engine::Behaviour {
public:
    int taken = 0;
    int returned = 0;
    void OnTakenFromPool() override { ++taken; }
    void OnReturnedToPool() override { ++returned; }
};

TEST(ObjectPoolAllocationTest, TakeAndReturnOfAWarmPoolDoNotAllocate) {
    Scene scene;
    ObjectPool& pool = scene.AddSystem<ObjectPool>(scene);
    pool.RegisterTemplate("coin", [](Scene& where) -> SceneObject& {
        SceneObject& coin = where.CreateObject("coin", nullptr, false);
        coin.AddComponent<Counter>();
        where.CreateObject("shine", &coin.GetTransform()).AddComponent<Counter>();
        return coin;
    });
    SceneObject& bar = scene.CreateObject("bar");
    SceneObject* coin = pool.Take("coin", &bar.GetTransform()); // the bar makes room for a child
    ASSERT_NE(coin, nullptr);
    pool.Return(*coin);
    scene.Step(1.0f / 60.0f);

    testsupport::AllocationWindow window;
    SceneObject* first =
        pool.Take("coin", {1.0f, 2.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &bar.GetTransform());
    pool.Return(*first);
    SceneObject* second = pool.Take("coin", &bar.GetTransform());
    pool.Return(*second, 0.0f);
    scene.Step(1.0f / 60.0f);
    window.Close();

    EXPECT_EQ(window.Count(), 0u);
    EXPECT_EQ(first, coin);
    EXPECT_EQ(second, coin);
    EXPECT_FALSE(pool.IsInUse(*coin));
    EXPECT_EQ(coin->GetComponent<Counter>()->taken, 3);
    EXPECT_EQ(coin->GetComponent<Counter>()->returned, 3);
}

} // namespace
