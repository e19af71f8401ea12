// Counts heap allocations, for tests that show a hot path allocates nothing. A program that
// links deckline_allocation_counter gets a global operator new that counts while a window is
// open:
//   AllocationWindow window;  ...the code under test...  window.Close();
//   EXPECT_EQ(window.Count(), 0u);
#pragma once

#include <cstddef>

namespace testsupport {

class AllocationWindow {
public:
    AllocationWindow();  // starts counting from zero
    ~AllocationWindow(); // stops counting
    AllocationWindow(const AllocationWindow&) = delete;
    AllocationWindow& operator=(const AllocationWindow&) = delete;

    void Close();
    std::size_t Count() const;
};

} // namespace testsupport
