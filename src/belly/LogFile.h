#pragma once
// The log file: a JSON array of objects whose values are all strings.
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kuzo {

using Record = std::map<std::string, std::string>;

// The records in `in`, or nothing when the text is not exactly an array of
// objects with string values. Never recurses into the input, so any nesting
// depth is safe; the strictness also stops at the first wrong value.
std::optional<std::vector<Record>> parseLog(std::istream& in);

struct LoadedLog {
    enum class State { missing, accepted, rejected };
    State state = State::missing;
    std::vector<Record> records;  // empty unless accepted
};

// Reads the log file. A file that exists but cannot be read or is refused
// by parseLog comes back as rejected with no records.
LoadedLog readLog(const std::filesystem::path& file);

// True when the record can be written as JSON (its texts are valid UTF-8).
bool canRecord(const Record& record);

// Replaces `file` with the records, compact, through a synced temporary file
// and a rename, so that the file is always either the old or the new log.
// With keepOld the present file is first kept beside it under a free name
// ending in ".rejected". Prints one line on standard error on failure.
bool writeLog(const std::filesystem::path& file, const std::vector<Record>& records, bool keepOld);

}  // namespace kuzo
