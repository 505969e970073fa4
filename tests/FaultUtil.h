// Played write faults and recorded write failures for tests: they hold for root
// as for anyone, since the file layer plays them itself.
#pragma once
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"

// While alive, a write of a path that contains a given part fails as added.
class PlayedWriteFaults {
public:
    PlayedWriteFaults() { fw::SetWriteFaultHook(&Hook); }
    ~PlayedWriteFaults()
    {
        fw::SetWriteFaultHook(nullptr);
        Rules().clear();
    }
    PlayedWriteFaults(const PlayedWriteFaults &) = delete;
    PlayedWriteFaults &operator=(const PlayedWriteFaults &) = delete;

    // The write stops after room bytes with error (room 0: the file is not even created).
    void Add(const std::string &part, int error, size_t room = 0)
    {
        Rules().push_back({part, fw::WriteFault{error, room}});
    }
    void Clear() { Rules().clear(); }

private:
    static std::vector<std::pair<std::string, fw::WriteFault>> &Rules()
    {
        static std::vector<std::pair<std::string, fw::WriteFault>> rules;
        return rules;
    }
    static fw::WriteFault Hook(const char *path, size_t)
    {
        for (const auto &rule : Rules())
            if (strstr(path, rule.first.c_str()))
                return rule.second;
        return fw::WriteFault{};
    }
};

// While alive, failed writes are recorded (path and reason) in place of being logged.
class RecordedWriteFailures {
public:
    RecordedWriteFailures() : mPrevious(fw::SetWriteFailureHook(&Hook)) { List().clear(); }
    ~RecordedWriteFailures() { fw::SetWriteFailureHook(mPrevious); }
    RecordedWriteFailures(const RecordedWriteFailures &) = delete;
    RecordedWriteFailures &operator=(const RecordedWriteFailures &) = delete;

    static std::vector<std::pair<std::string, std::string>> &List()
    {
        static std::vector<std::pair<std::string, std::string>> list;
        return list;
    }

private:
    static void Hook(const char *path, const char *reason) { List().push_back({path, reason}); }
    fw::WriteFailureHook mPrevious;
};
