// Dates written the short way a person of a given culture expects them: 5/14/2024 in the United
// States, 14/05/2024 in Britain, 14.05.2024 in Germany, 2024/05/14 in Japan. A culture is named
// like "en-US"; the forms of the environment ("en_US.UTF-8") are understood too, and a language
// alone ("de") takes the first culture of that language in the table. A culture the table does
// not know writes the invariant form, 05/14/2024. The year is always written with at least four
// digits (1/1/0001 for the smallest date).
//
// The current culture is process-wide: taken from the environment (LC_ALL, then LC_TIME, then
// LANG) the first time it is asked for, until SetCurrentCulture replaces it. Main thread only.
#pragma once

#include "engine/services/DateTime.h"

#include <string>
#include <string_view>

namespace engine {

// The date part of `date` in the short pattern of `culture`.
std::string FormatShortDate(const DateTime& date, std::string_view culture);
// The same in the current culture.
std::string FormatShortDate(const DateTime& date);

// "en-US" for "en_US.UTF-8", "en-us" or "en-US"; the text without its encoding and modifier,
// with '-' between language and region, the language in lower case and the region in upper case.
std::string NormaliseCultureName(std::string_view name);

const std::string& CurrentCulture();
// Replaces the current culture (normalised); an empty name goes back to the environment's.
void SetCurrentCulture(std::string_view culture);

} // namespace engine
