// Named texts kept by the browser for a page (localStorage is one): what the browser store
// writes the player's progress into. A write is kept as soon as Set returns. LocalStorage is the
// browser's; tests hand the store a storage of their own.
#pragma once

#include <optional>
#include <string>

namespace engine {

class TextStorage {
public:
    virtual ~TextStorage() = default;

    // The text under name; nullopt when there is none. When the storage cannot be read at all
    // (the browser refuses it to the page), nullopt with error set to the browser's reason.
    virtual std::optional<std::string> Get(const std::string& name, std::string& error) const = 0;
    // True once the text is kept; false, with error set, when the browser refused it (its quota
    // is full, the page may not write).
    virtual bool Set(const std::string& name, const std::string& text, std::string& error) = 0;

protected:
    TextStorage() = default;
    TextStorage(const TextStorage&) = default;
    TextStorage& operator=(const TextStorage&) = default;
};

} // namespace engine
