/*
 * Checks that the filtering default is written to the environment only when the variable is
 * absent; a value already there stays, even an empty one. Each case prepares the variable, makes
 * the call and reads the result back, while a guard object restores the process-wide value at the
 * end.
 */
#include "frontend/sdl/SoftwareDriver.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Puts the variable back as it was, whatever the test left.
class KeepVariable {
public:
    KeepVariable() {
        if (const char* value = std::getenv(name)) {
            saved_ = value;
        }
    }
    ~KeepVariable() {
        // An optional tells a variable that was unset from one set to an empty string, so each is
        // restored as it was.
        if (saved_) {
            setenv(name, saved_->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    static constexpr const char* name = "GALLIVM_PERF";

private:
    std::optional<std::string> saved_;
};

TEST(SoftwareDriver, AsksForTheCheaperFilteringUnlessThePlayerChoseOtherwise) {
    // Declared before the loop so that its destructor also runs when the ASSERT below leaves the
    // test early.
    const KeepVariable keep;
    struct Case {
        const char* before; // nullptr: not set
        const char* after;
    };
    const Case cases[] = {{nullptr, "brilinear,rho_approx"}, {"nopt", "nopt"}, {"", ""}};
    for (const Case& c : cases) {
        if (c.before != nullptr) {
            setenv(KeepVariable::name, c.before, 1);
        } else {
            unsetenv(KeepVariable::name);
        }
        frontend::PreferCheaperSoftwareFiltering();
        const char* value = std::getenv(KeepVariable::name);
        ASSERT_NE(value, nullptr) << (c.before ? c.before : "(unset)");
        EXPECT_STREQ(value, c.after) << (c.before ? c.before : "(unset)");
    }
}

} // namespace
