/*
 * Finds record files by name and reads typed fields out of their JSON, collecting errors instead
 * of throwing them. FromFile or FromText parses the text into a JSON object, then the typed
 * methods fetch fields through Find, which also notes each name asked for. A field that is absent
 * is not an error: the caller's target keeps its value and the call returns true. Finish goes
 * last, since it reports as unknown the fields that no earlier call asked for. If the text did not
 * parse into an object, the reads find nothing and that one file error stands alone.
 */
#include "engine/records/RecordReader.h"

#include "engine/records/JsonText.h"
#include "engine/scene/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr std::string_view UnsafeNameProblem = "is not a plain record name (a file name without '/', '\\' or "
                                               "\"..\", not empty and not starting with '.')";

// The integer in `value`, when it is a whole number that fits a long long.
std::optional<long long> WholeNumber(const Json& value) {
    // Tested first because is_number_integer is also true for unsigned values, and a number above
    // the long long maximum would turn negative if fetched as signed. Such a number is held at the
    // maximum, so Int still finds it out of range.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
            return std::numeric_limits<long long>::max();
        }
        return static_cast<long long>(number);
    }
    if (value.is_number_integer()) {
        return value.get<long long>();
    }
    // A number written with a fraction or exponent is stored as floating point, so 3.0 ends here
    // just as "3" does.
    return std::nullopt;
}

} // namespace

// Keeps a name to a single path component, so that joining it to a folder cannot lead out of that
// folder. Two dots are refused anywhere, even in "a..b".
bool IsSafeRecordName(std::string_view name) {
    if (name.empty() || name.front() == '.') {
        return false;
    }
    // The explicit length of 3 brings the NUL into the set; taken as a plain C string, the literal
    // would end before it.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return false;
    }
    return name.find("..") == std::string_view::npos;
}

std::vector<std::filesystem::path> RecordFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error_code overloads do not throw: a missing folder gives an empty list, and a failure
    // midway ends the walk with the files found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const auto& path = it->path();
        std::error_code kind;
        if (path.extension() == ".json" && IsSafeRecordName(path.stem().string()) &&
            std::filesystem::is_regular_file(path, kind)) {
            files.push_back(path);
        }
    }
    // Directory iteration has no specified order; sorting makes the result the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::filesystem::path> RecordPath(const std::filesystem::path& dataFolder,
                                                std::string_view kind, std::string_view name) {
    if (!IsSafeRecordName(kind) || !IsSafeRecordName(name)) {
        // The quoted part is the one at fault: the kind if that is unsafe, otherwise the name.
        Log::Error("No record file is looked up for {0}/{1}: \"{2}\" {3}", std::string(kind),
                   std::string(name), std::string(IsSafeRecordName(kind) ? name : kind), UnsafeNameProblem);
        return std::nullopt;
    }
    return dataFolder / std::string(kind) / (std::string(name) + ".json");
}

RecordReader::RecordReader(std::string file) : file_(std::move(file)) {}

namespace {
// Counts calls to FromFile, including those that end in an error; FromText does not add to it.
// Atomic, so that threads may load records side by side.
std::atomic<std::uint64_t> filesRead{0};
} // namespace

std::uint64_t RecordReader::FilesRead() {
    return filesRead.load();
}

RecordReader RecordReader::FromFile(const std::filesystem::path& path) {
    ++filesRead;
    RecordReader reader(path.string());
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        reader.FailFile("there is no such record file");
        return reader;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // Checked before the text is loaded into memory. A file of exactly 1,048,576 bytes still
    // passes. If the size cannot be found, the read is tried anyway.
    if (!error && size > largestRecordFile) {
        reader.FailFile(fmt::format("is {} bytes long, more than the largest record file read ({} bytes)",
                                    size, largestRecordFile));
        return reader;
    }
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        reader.FailFile("cannot be read");
        return reader;
    }
    reader.Parse(*text);
    return reader;
}

// Here `file` only labels the messages; nothing is opened.
RecordReader RecordReader::FromText(std::string file, std::string_view text) {
    RecordReader reader(std::move(file));
    reader.Parse(text);
    return reader;
}

void RecordReader::Parse(std::string_view text) {
    std::string problem;
    std::optional<Json> parsed = ParseJson(text, problem);
    if (!parsed) {
        FailFile(problem);
        return;
    }
    root_ = std::move(*parsed);
    if (!root_.is_object()) {
        FailFile(fmt::format("holds {}, not a JSON object", ShortJsonText(root_)));
        return;
    }
    // Set only once the root is known to be an object. Find and Finish rely on this before they
    // touch root_.
    parsed_ = true;
}

void RecordReader::FailFile(std::string_view problem) {
    errors_.push_back(fmt::format("{}: {}", file_, problem));
}

void RecordReader::Fail(std::string_view field, std::string_view valueText, std::string_view problem) {
    errors_.push_back(fmt::format("{}: field \"{}\": {} {}", file_, field, valueText, problem));
}

// Going through a JSON string adds the quotes, escapes control characters and cuts long text with
// "...".
std::string RecordReader::Quoted(std::string_view text) {
    return ShortJsonText(Json(std::string(text)));
}

const nlohmann::json* RecordReader::Find(std::string_view field) {
    if (!parsed_) {
        return nullptr;
    }
    // Noted before the lookup and whatever the value's type, so a field that fails its check is
    // not reported a second time as unknown.
    read_.emplace(field);
    const auto found = root_.find(field);
    return found != root_.end() ? &*found : nullptr;
}

bool RecordReader::Int(std::string_view field, std::int32_t& target) {
    return Int(field, target, std::numeric_limits<std::int32_t>::min(),
               std::numeric_limits<std::int32_t>::max());
}

bool RecordReader::Int(std::string_view field, std::int32_t& target, std::int32_t min, std::int32_t max) {
    const Json* value = Find(field);
    if (value == nullptr) {
        return true;
    }
    const auto number = WholeNumber(*value);
    if (!number) {
        Fail(field, ShortJsonText(*value), "is not a whole number");
        return false;
    }
    // Compared as long long, before narrowing: 4294967297 cast first would become 1 and could
    // pass.
    if (*number < min || *number > max) {
        Fail(field, ShortJsonText(*value), fmt::format("is out of range {} to {}", min, max));
        return false;
    }
    target = static_cast<std::int32_t>(*number);
    return true;
}

bool RecordReader::Float(std::string_view field, float& target) {
    const Json* value = Find(field);
    if (value == nullptr) {
        return true;
    }
    if (!value->is_number()) {
        Fail(field, ShortJsonText(*value), "is not a number");
        return false;
    }
    const auto number = static_cast<float>(value->get<double>());
    // 1e39 fits a double but becomes infinite as a float, so the check comes after the conversion.
    if (!std::isfinite(number)) {
        Fail(field, ShortJsonText(*value), "is too large for a single-precision number");
        return false;
    }
    target = number;
    return true;
}

bool RecordReader::Float(std::string_view field, float& target, float min, float max) {
    float number = target;
    if (!Float(field, number)) {
        return false;
    }
    if (!(number >= min && number <= max)) {
        Fail(field, ShortJsonText(*Find(field)), fmt::format("is out of range {} to {}", min, max));
        return false;
    }
    target = number;
    return true;
}

bool RecordReader::Bool(std::string_view field, bool& target) {
    const Json* value = Find(field);
    if (value == nullptr) {
        return true;
    }
    if (!value->is_boolean()) {
        Fail(field, ShortJsonText(*value), "is not true or false");
        return false;
    }
    target = value->get<bool>();
    return true;
}

bool RecordReader::String(std::string_view field, std::string& target) {
    const Json* value = Find(field);
    if (value == nullptr) {
        return true;
    }
    if (!value->is_string()) {
        Fail(field, ShortJsonText(*value), "is not a text");
        return false;
    }
    target = value->get<std::string>();
    return true;
}

bool RecordReader::Name(std::string_view field, std::string& target) {
    const Json* value = Find(field);
    if (value == nullptr) {
        return true;
    }
    if (!value->is_string()) {
        Fail(field, ShortJsonText(*value), "is not a text");
        return false;
    }
    const auto& name = value->get_ref<const std::string&>();
    // The same rule as in RecordPath, so a name accepted here is not refused there.
    if (!IsSafeRecordName(name)) {
        Fail(field, ShortJsonText(*value), UnsafeNameProblem);
        return false;
    }
    target = name;
    return true;
}

bool RecordReader::NameList(std::string_view field, std::vector<std::string>& target) {
    return TextList(field, target, true);
}

bool RecordReader::StringList(std::string_view field, std::vector<std::string>& target) {
    return TextList(field, target, false);
}

bool RecordReader::TextList(std::string_view field, std::vector<std::string>& target, bool names) {
    const Json* value = Find(field);
    if (value == nullptr) {
        return true;
    }
    if (!value->is_array()) {
        Fail(field, ShortJsonText(*value),
             names ? "is not a list of record names" : "is not a list of texts");
        return false;
    }
    std::vector<std::string> texts;
    // A bad entry does not stop the loop, so one pass reports all of them, each under its own
    // index, such as "parts[2]".
    bool ok = true;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& entry = (*value)[i];
        const std::string entryField = fmt::format("{}[{}]", field, i);
        if (!entry.is_string()) {
            Fail(entryField, ShortJsonText(entry), "is not a text");
            ok = false;
        } else if (names && !IsSafeRecordName(entry.get_ref<const std::string&>())) {
            Fail(entryField, ShortJsonText(entry), UnsafeNameProblem);
            ok = false;
        } else {
            texts.push_back(entry.get<std::string>());
        }
    }
    target = std::move(texts);
    return ok;
}

// Accepts a choice by its exact name or by its number, and gives back its index in `choices`, not
// its number. With Red (5) and Blue (9), both "Blue" and 9 set `chosen` to 1. The first match
// wins.
bool RecordReader::ReadEnum(std::string_view field, std::span<const EnumChoice> choices,
                            std::size_t& chosen) {
    const Json* value = Find(field);
    if (value == nullptr) {
        return true;
    }
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const bool byName = value->is_string() && value->get_ref<const std::string&>() == choices[i].name;
        const auto number = WholeNumber(*value);
        if (byName || (number && *number == choices[i].number)) {
            chosen = i;
            return true;
        }
    }
    std::string known;
    for (const auto& choice : choices) {
        known += fmt::format("{}{} ({})", known.empty() ? "" : ", ", choice.name, choice.number);
    }
    Fail(field, ShortJsonText(*value), "is not one of " + known);
    return false;
}

bool RecordReader::Finish() {
    // The flag keeps a repeated call from adding the same errors twice.
    if (parsed_ && !finished_) {
        for (const auto& item : root_.items()) {
            if (!read_.contains(item.key())) {
                // A misspelt optional field shows up here; its typed read would simply have left
                // the default in place.
                Fail(item.key(), ShortJsonText(item.value()), "is not a field of this record");
            }
        }
    }
    finished_ = true;
    return Ok();
}

} // namespace engine
