// Helpers of the content checks: a copy of the sample content as the current
// directory, the exact letter case of a path as the disk spells it, and a list
// of faults reported together.
#pragma once
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "TestUtil.h"

// Copies the source data folder into the scratch folder, since the game writes
// its own files beside its content. False when the copy failed.
inline bool CopyContentInto(const ScratchDir &dir)
{
    std::error_code error;
    std::filesystem::copy(QUORVEL_DATA_DIR, dir.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing,
                          error);
    return !error;
}

// Why the game path (backslashes or slashes, relative to the current directory)
// does not name a regular file spelled exactly so: "" when it does. Compared
// with the real directory listing, not through the loaders' case fallback.
inline std::string ExactFileProblem(const std::string &gamePath)
{
    if (gamePath.empty())
        return "an empty path";
    std::vector<std::string> components;
    std::string component;
    for (char c : gamePath) {
        if (c == '\\' || c == '/') {
            components.push_back(component);
            component.clear();
        } else {
            component += c;
        }
    }
    components.push_back(component);

    std::filesystem::path at = ".";
    for (size_t i = 0; i < components.size(); ++i) {
        const std::string &want = components[i];
        bool exact = false;
        std::string nearly;
        std::error_code error;
        for (const auto &entry : std::filesystem::directory_iterator(at, error)) {
            std::string name = entry.path().filename().string();
            if (name == want) {
                exact = true;
                break;
            }
            if (name.size() == want.size()) {
                bool same = true;
                for (size_t k = 0; k < name.size() && same; ++k)
                    same = tolower((unsigned char)name[k]) == tolower((unsigned char)want[k]);
                if (same)
                    nearly = name;
            }
        }
        if (!exact) {
            if (!nearly.empty())
                return "'" + gamePath + "' is spelled '" + nearly + "' on disk";
            return "'" + gamePath + "' does not exist";
        }
        at /= want;
    }
    if (!std::filesystem::is_regular_file(at))
        return "'" + gamePath + "' is not a file";
    return "";
}

// Faults found by one check, each naming the file and what is wrong, reported
// together so that one run lists all of them.
class Faults {
public:
    void Add(const std::string &where, const std::string &what)
    {
        for (const std::string &f : list_)
            if (f == where + ": " + what)
                return;
        list_.push_back(where + ": " + what);
    }
    bool Empty() const { return list_.empty(); }
    size_t Count() const { return list_.size(); }
    std::string Report() const
    {
        std::string out;
        for (const std::string &f : list_)
            out += "  " + f + "\n";
        return out;
    }

private:
    std::vector<std::string> list_;
};
