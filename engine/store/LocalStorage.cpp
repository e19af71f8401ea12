#include "engine/store/LocalStorage.h"

#include <emscripten/emscripten.h>
#include <string>

// Each call leaves its answer (the text read, or the browser's error message) in one place on
// the JavaScript side; TakeAnswer copies it into C++ memory. The length is counted in UTF-8
// bytes, as it will be stored.
// clang-format off
EM_JS(int, deckline_local_storage_get, (const char* name), {
    try {
        const text = globalThis.localStorage.getItem(UTF8ToString(name));
        if (text === null) {
            return -1;
        }
        Module.decklineStorageAnswer = text;
        return 0;
    } catch (error) {
        Module.decklineStorageAnswer = String(error && error.message ? error.message : error);
        return 1;
    }
});

EM_JS(int, deckline_local_storage_set, (const char* name, const char* text), {
    try {
        globalThis.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 0;
    } catch (error) {
        Module.decklineStorageAnswer = String(error && error.message ? error.message : error);
        return 1;
    }
});

EM_JS(int, deckline_local_storage_answer_size, (), {
    return lengthBytesUTF8(Module.decklineStorageAnswer || "");
});

EM_JS(void, deckline_local_storage_answer_copy, (char* buffer, int size), {
    stringToUTF8(Module.decklineStorageAnswer || "", buffer, size);
    Module.decklineStorageAnswer = undefined;
});
// clang-format on

namespace engine {

namespace {
std::string TakeAnswer() {
    const int size = deckline_local_storage_answer_size();
    std::string answer(static_cast<std::size_t>(size) + 1, '\0'); // room for the terminator
    deckline_local_storage_answer_copy(answer.data(), size + 1);
    answer.resize(static_cast<std::size_t>(size));
    return answer;
}
} // namespace

std::optional<std::string> LocalStorage::Get(const std::string& name, std::string& error) const {
    const int outcome = deckline_local_storage_get(name.c_str());
    if (outcome < 0) {
        return std::nullopt;
    }
    if (outcome > 0) {
        error = TakeAnswer();
        return std::nullopt;
    }
    return TakeAnswer();
}

bool LocalStorage::Set(const std::string& name, const std::string& text, std::string& error) {
    if (deckline_local_storage_set(name.c_str(), text.c_str()) != 0) {
        error = TakeAnswer();
        return false;
    }
    return true;
}

} // namespace engine
