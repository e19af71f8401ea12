// Strict reading of one authored record: a JSON object in a file of the data folder. Fields are
// read one by one into typed targets that keep their default when the field is missing; a wrong
// type, a value outside its authored range, a field nobody reads or a file that is not JSON is an
// error. Every error names the file, the field and the value, so an author can find it:
//   data/things/Thing_03.json: field "rate": 140 is out of range 0 to 100
// Nothing here throws; errors are collected and the caller decides what to offer.
#pragma once

#include "engine/scene/EnumNames.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

// True for a plain file name that stays inside its folder: not empty, not starting with '.',
// and without '/', '\\', ".." or a NUL character.
bool IsSafeRecordName(std::string_view name);

// The record files of one folder of a data folder: the *.json files with a safe name, in the
// order of their names; none for a missing folder.
std::vector<std::filesystem::path> RecordFiles(const std::filesystem::path& folder);

// dataFolder/kind/name.json, for example data/things/default.json. An unsafe kind or name logs an
// error and gives none.
std::optional<std::filesystem::path> RecordPath(const std::filesystem::path& dataFolder,
                                                std::string_view kind, std::string_view name);

class RecordReader {
public:
    // Reads and parses a record file; the file's path, as given, names it in every error.
    static RecordReader FromFile(const std::filesystem::path& path);
    // How many record files FromFile has read in this process: a command that reads a file
    // again and again shows here.
    static std::uint64_t FilesRead();
    // Parses text that stands for the file `file`.
    static RecordReader FromText(std::string file, std::string_view text);

    // Each read marks the field as known. A missing field leaves the target as it is and is no
    // error. A present field of the wrong kind or out of range records an error, leaves the
    // target as it is and gives false.
    bool Int(std::string_view field, std::int32_t& target);
    // An integer within an authored range, both ends included.
    bool Int(std::string_view field, std::int32_t& target, std::int32_t min, std::int32_t max);
    bool Float(std::string_view field, float& target);
    // A number within an authored range, both ends included.
    bool Float(std::string_view field, float& target, float min, float max);
    bool Bool(std::string_view field, bool& target);
    bool String(std::string_view field, std::string& target);
    // An enumerator written by its name ("Two") or by its number (2).
    template <typename E> bool Enum(std::string_view field, E& target);
    // A reference to another record: a plain file name without ".json" (see IsSafeRecordName).
    bool Name(std::string_view field, std::string& target);
    // A list of references. Unsafe or non-text entries are reported one by one and left out; the
    // good entries are kept, in order.
    bool NameList(std::string_view field, std::vector<std::string>& target);
    // A list of texts; non-text entries are reported one by one and left out.
    bool StringList(std::string_view field, std::vector<std::string>& target);

    // Records an error found by the record's own checks, in the same form as the reader's:
    // `<file>: field "<field>": <valueText> <problem>`.
    void Fail(std::string_view field, std::string_view valueText, std::string_view problem);

    // Ends the reading: every field of the object that was not read is reported as unknown.
    // Gives Ok(). Calling it again adds nothing.
    bool Finish();

    // True when the file was read and holds a JSON object, whatever its fields hold.
    bool Parsed() const { return parsed_; }
    bool Ok() const { return errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }
    const std::string& File() const { return file_; }

    // A text as it is written in JSON, quotes and escapes included: Quoted("Two") is "\"Two\"".
    static std::string Quoted(std::string_view text);

private:
    struct EnumChoice {
        long long number = 0;
        std::string_view name;
    };

    explicit RecordReader(std::string file);

    void Parse(std::string_view text);
    void FailFile(std::string_view problem);
    // The field's value, or nullptr when the record has no such field; marks the field as read.
    const nlohmann::json* Find(std::string_view field);
    // Sets `chosen` to the index of the choice the field names, or leaves it when the field is
    // missing. Gives false after recording an error.
    bool TextList(std::string_view field, std::vector<std::string>& target, bool names);
    bool ReadEnum(std::string_view field, std::span<const EnumChoice> choices, std::size_t& chosen);

    std::string file_;
    nlohmann::json root_;
    bool parsed_ = false;
    bool finished_ = false;
    std::set<std::string, std::less<>> read_;
    std::vector<std::string> errors_;
};

template <typename E> bool RecordReader::Enum(std::string_view field, E& target) {
    const auto& entries = EnumNames<E>::entries;
    std::array<EnumChoice, std::tuple_size_v<std::remove_cvref_t<decltype(entries)>>> choices{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        choices[i] = EnumChoice{static_cast<long long>(entries[i].value), entries[i].name};
    }
    std::size_t chosen = entries.size();
    if (!ReadEnum(field, choices, chosen)) {
        return false;
    }
    if (chosen < entries.size()) {
        target = entries[chosen].value;
    }
    return true;
}

} // namespace engine
