/*
 * Reads and writes the log as a JSON array of objects with string values. Reading streams the text
 * through a SAX handler that refuses any other shape, so no JSON tree is ever built; readLog turns
 * the result into a missing, accepted or rejected state. Writing first dumps every record to one
 * string, writes it to a temporary file beside the log, syncs and closes it, optionally links or
 * copies the old log aside, renames the temporary over the log and syncs the folder.
 */
#include "belly/LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <new>
#include <nlohmann/json.hpp>
#include <system_error>

#include "belly/CopyItem.h"
#include "belly/FreeName.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace kuzo {
namespace {

// Accepts exactly: array > object > string values. Any other event stops the
// parser at once, so a deeply nested or huge wrong file costs little.
class LogReader {
public:
    std::vector<Record> records;

    // depth_ counts open containers: the outer array makes it 1 and each object 2, so an array
    // anywhere but at the top fails.
    bool start_array(std::size_t) { return depth_++ == 0; }
    bool end_array() { return --depth_, true; }
    bool start_object(std::size_t) {
        // Objects count only directly inside the array; each one opens a fresh record that the
        // following key and string pairs fill.
        if (depth_++ != 1) return false;
        records.emplace_back();
        return true;
    }
    bool key(std::string& k) {
        key_ = std::move(k);
        return true;
    }
    bool string(std::string& v) {
        if (depth_ != 2) return false;
        // records.back() exists because depth 2 is reached only through start_object; a repeated
        // key in one object keeps the last value.
        records.back()[key_] = std::move(v);
        return true;
    }
    bool end_object() { return --depth_, true; }

    bool null() { return false; }
    bool boolean(bool) { return false; }
    bool number_integer(json::number_integer_t) { return false; }
    bool number_unsigned(json::number_unsigned_t) { return false; }
    bool number_float(json::number_float_t, const std::string&) { return false; }
    bool binary(json::binary_t&) { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    int depth_ = 0;
    std::string key_;
};

void complain(const fs::path& file, const std::string& why) {
    std::cerr << "kuzo: could not write the log " << file.string() << ": " << why << "\n";
}

std::string errorText(int err) { return std::generic_category().message(err); }

// write may take only part of the text, so the loop resumes after what was written; EINTR retries,
// any other error is returned as its errno, success as 0.
int writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Keeps the present file under a new name without replacing anything: a hard
// link where the file system has them, a copy otherwise.
int keepAside(const fs::path& file) {
    std::error_code ec;
    // A folder in the log's place is not a log, and the rename will not replace it.
    if (fs::symlink_status(file, ec).type() == fs::file_type::directory) return 0;
    // For log.json the first backup tried is log.json.rejected, then log.json (2).rejected, and so
    // on.
    const fs::path wanted = file.parent_path() / (file.filename().string() + ".rejected");
    for (;;) {
        const fs::path backup = freeName(wanted);
        if (::link(file.c_str(), backup.c_str()) == 0) return 0;
        int err = errno;
        // The name was taken after freeName checked it, so a new one is picked; an EEXIST from
        // copyItem loops the same way.
        if (err == EEXIST) continue;
        if (err == ENOENT) return 0;  // gone already: nothing left to keep
        // Any other link failure, such as a file system without hard links, falls back to a copy.
        err = copyItem(file, backup, false);
        if (err != EEXIST) return err;
    }
}

void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::vector<Record>> parseLog(std::istream& in) {
    LogReader reader;
    try {
        // Strict mode makes text after the closing bracket fail; comments are not accepted.
        if (!json::sax_parse(in, &reader, json::input_format_t::json, true, false)) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;  // out of memory on a monstrous file, or a read error
    }
    return std::move(reader.records);
}

LoadedLog readLog(const fs::path& file) {
    std::error_code ec;
    // A dangling symbolic link counts as present, so it comes back rejected rather than missing.
    if (!fs::exists(fs::symlink_status(file, ec))) return {};
    LoadedLog loaded{LoadedLog::State::rejected, {}};
    std::ifstream in(file, std::ios::binary);
    if (!in) return loaded;
    if (auto records = parseLog(in)) {
        loaded.state = LoadedLog::State::accepted;
        loaded.records = std::move(*records);
    }
    return loaded;
}

bool canRecord(const Record& record) {
    try {
        (void)json(record).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

bool writeLog(const fs::path& file, const std::vector<Record>& records, bool keepOld) {
    std::string text;
    try {
        json all = json::array();
        for (const Record& r : records) all.push_back(r);
        // The whole text is built before the disk is touched, so a record that cannot be dumped
        // leaves the log unchanged.
        text = all.dump();
    } catch (const std::exception& e) {
        complain(file, e.what());
        return false;
    }

    // The temporary lies in the log's own folder, so the rename stays within one file system.
    std::string temp = file.string() + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        complain(file, errorText(errno));
        return false;
    }
    int err = writeAll(fd, text);
    if (!err && ::fsync(fd) != 0) err = errno;
    // close runs whatever happened before; the first error seen is the one reported.
    if (::close(fd) != 0 && !err) err = errno;
    // The old file is kept aside only once the new text is on disk, and before the rename replaces
    // it.
    if (!err && keepOld) err = keepAside(file);
    if (!err && ::rename(temp.c_str(), file.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(temp.c_str());
        complain(file, errorText(err));
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

}  // namespace kuzo
