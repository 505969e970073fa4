// A played session of the real game, run again and again with one of its file
// writes failing (or the disk full from that write on), then the game started
// once more without faults: nothing a player had stored may be lost or mixed,
// every INI file must read, and the log must tell what failed. The same for a
// start with one content file that cannot be read past its middle.
//
// Each run is a child process of its own, so a crash is seen and no state of
// one run (the log's told failures, the INI cache) reaches the next. By default
// a sample of the writes is faulted; QUORVEL_WRITE_SWEEP=all faults every write
// of the game's own files and every tenth write of the log (and every read),
// and a number N takes N runs of the write sample.
#include "GameAppTestUtil.h"
#include "engine/PlayerManager.h"
#include "engine/Scores.h"
#include "engine/Settings.h"
#include "game/SaveGame.h"
#include "platform/Ini.h"
#include "platform/SettingsStore.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

enum Kind { NO_ROOM, HALF_ROOM, IO_ERROR, DISK_FULL, KIND_COUNT };
const char *const kKindNames[] = {"ENOSPC room 0", "ENOSPC half room", "EIO", "disk full from here"};

const char kLogFile[] = "applog.htm";
// The log of the session's first start, kept aside before the second start begins its own.
const char kFirstLog[] = "applog-first.htm";

std::string Base(const std::string &path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsLog(const std::string &path) { return Base(path) == kLogFile; }

// ---- The fault hook of a session: counts every write, fails the chosen ones ----

struct Attempt {
    std::string path;
    size_t bytes;
    bool faulted;
};

struct SessionFaults {
    int failAt = -1; // no fault
    Kind kind = NO_ROOM;
    std::vector<Attempt> attempts;
    // Problems seen while the session runs.
    std::vector<std::string> problems;
    // Taken at the first faulted write: what the player had stored by then.
    bool snapshotTaken = false;
    std::string playersBefore, scoresBefore;
    // Every player players.ini has held in the session, and whether with a saved game.
    std::map<std::string, bool> stored;
    bool scoresExisted = false;
    // A faulted write whose file must still be as it was: checked at the next write.
    struct Pending {
        int index;
        std::string path, before;
        bool existed;
        std::thread::id thread;
    };
    std::vector<Pending> pending;
    // The first write of a save's block that failed: where its log stood then.
    int failedSaveAt = -1;
    size_t failedSaveLogSize = 0;
    bool failedSaveInFirst = false;
};

// The sections and their key values of an INI text, as the player data is kept.
std::map<std::string, std::map<std::string, std::string>> ParseIni(const std::string &text)
{
    std::map<std::string, std::map<std::string, std::string>> out;
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > 1 && line[0] == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            out[section];
        } else if (size_t eq = line.find('='); eq != std::string::npos) {
            out[section][line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return out;
}

std::mutex gMutex;
SessionFaults gFaults;

bool ReadIfThere(const std::string &path, std::string &out)
{
    out.clear();
    return fw::ReadWholeFile(path.c_str(), out);
}

void NoteStoredPlayers()
{
    std::string text;
    ReadIfThere("players.ini", text);
    for (const auto &[section, keys] : ParseIni(text)) {
        if (section.empty())
            continue;
        auto flag = keys.find("IsGameSaved");
        bool saved = flag != keys.end() && keys.count("Data") &&
                     flag->second.substr(0, 8).find_first_not_of('0') != std::string::npos;
        gFaults.stored[section] = gFaults.stored[section] || saved;
    }
}

void CheckPending(bool sameThreadOnly)
{
    std::vector<SessionFaults::Pending> still;
    for (const SessionFaults::Pending &p : gFaults.pending) {
        if (sameThreadOnly && p.thread != std::this_thread::get_id()) {
            still.push_back(p);
            continue;
        }
        std::string now;
        bool exists = ReadIfThere(p.path, now);
        if (exists != p.existed || now != p.before)
            gFaults.problems.push_back("write " + std::to_string(p.index) + " of '" + p.path +
                                       "' failed but changed the file (" +
                                       std::to_string(p.before.size()) + " -> " +
                                       std::to_string(now.size()) + " bytes)");
    }
    gFaults.pending = still;
}

fw::WriteFault Hook(const char *path, size_t bytes)
{
    std::lock_guard<std::mutex> lock(gMutex);
    CheckPending(true);
    int index = (int)gFaults.attempts.size();
    if (index > 0 && Base(gFaults.attempts[(size_t)index - 1].path) == "players.ini")
        NoteStoredPlayers();
    bool fault = gFaults.failAt >= 0 &&
                 (index == gFaults.failAt || (gFaults.kind == DISK_FULL && index > gFaults.failAt));
    gFaults.attempts.push_back({path, bytes, fault});
    if (!fault)
        return fw::WriteFault{};
    if (!gFaults.snapshotTaken) {
        gFaults.snapshotTaken = true;
        ReadIfThere("players.ini", gFaults.playersBefore);
        gFaults.scoresExisted = ReadIfThere("scores.ini", gFaults.scoresBefore);
    }
    SessionFaults::Pending p{index, path, "", false, std::this_thread::get_id()};
    p.existed = ReadIfThere(path, p.before);
    gFaults.pending.push_back(p);
    // A write of players.ini right after the entry "Saving game (...)..." is the block of that save.
    if (Base(path) == "players.ini" && gFaults.failedSaveAt < 0 && index > 0 &&
        IsLog(gFaults.attempts[(size_t)index - 1].path)) {
        std::string log;
        ReadIfThere(kLogFile, log);
        const std::string tail = "location items)...";
        if (log.size() >= tail.size() && log.compare(log.size() - tail.size(), tail.size(), tail) == 0) {
            gFaults.failedSaveAt = index;
            gFaults.failedSaveLogSize = log.size();
            gFaults.failedSaveInFirst = !fw::FileExists(kFirstLog);
        }
    }
    switch (gFaults.kind) {
    case NO_ROOM: return fw::WriteFault{ENOSPC, 0};
    case HALF_ROOM: return fw::WriteFault{ENOSPC, bytes / 2};
    case IO_ERROR: return fw::WriteFault{EIO, bytes / 2};
    default: return fw::WriteFault{ENOSPC, index == gFaults.failAt ? bytes / 2 : 0};
    }
}

// ---- Driving the real game in the current folder ----

class Game {
public:
    explicit Game(std::vector<std::string> *script) : script_(script) {}
    ~Game() { Stop(); }

    void Start()
    {
        app_ = std::make_unique<GameApp>();
        gGameApp = app_.get();
        char name[] = "quorvel";
        char *argv[] = {name};
        app_->SetCommandLine(1, argv);
        app_->mChangeToProgramDir = false;
        if (!app_->Init())
            Note("the game did not start");
        // The whole loading work before the first frame, as the other headless tests do.
        Run(1);
    }
    void Stop()
    {
        app_.reset();
        gGameApp = nullptr;
    }
    void Run(int frames, std::function<void(int)> before = nullptr)
    {
        if (!app_)
            return;
        fw::RunScript script;
        script.frames = frames;
        script.fixedClock = true;
        script.beforeFrame = [&](int frame) {
            for (int i = 0; frame == 0 && !app_->IsLoadingReturned() && i < 60000; ++i)
                fw::SleepMs(1);
            if (before)
                before(frame);
        };
        app_->RunScripted(script);
    }
    // Clicks a button of a screen, found by its action, and runs frames after it.
    void Click(MenuScreen screen, const char *action, int frames)
    {
        const MenuButton *b = ButtonOf(screen, action);
        if (!b) {
            Note(std::string("no button ") + action);
            return;
        }
        float x = b->xc, y = b->yc;
        Run(frames, [&](int f) {
            if (f == 2)
                ClickAt(x, y);
        });
    }
    void Key(int key, int frames)
    {
        Run(frames, [&](int f) {
            if (f == 2)
                fw::PushKey(key, true);
            if (f == 3)
                fw::PushKey(key, false);
        });
    }
    void Type(const char *text, int frames)
    {
        Run(frames, [&](int f) {
            if (f == 2)
                fw::PushText(text);
            if (f == 4)
                fw::PushKey(fw::VK_RETURN, true);
            if (f == 5)
                fw::PushKey(fw::VK_RETURN, false);
        });
    }
    // Notes a step that did not lead where the session expects (only the run without faults must not have any).
    void Expect(int mode, const char *step)
    {
        if (gApplicationMode != mode)
            Note(std::string(step) + ": in " + GetApplicationModeName(gApplicationMode) + ", not " +
                 GetApplicationModeName(mode));
    }
    void Note(const std::string &what)
    {
        if (script_)
            script_->push_back(what);
    }
    GameApp *app() { return app_.get(); }

private:
    std::unique_ptr<GameApp> app_;
    std::vector<std::string> *script_;
};

// The session: two new players, part of a location played with a find and a
// hint, the game saved on the way to the menu, the music volume changed, the
// menu's exit; a second start that continues the game and finishes the level.
void PlaySession(std::vector<std::string> &script)
{
    Game game(&script);
    game.Start();
    game.Run(540);
    game.Expect(EDIT_PLAYER, "first start");
    game.Type("Ann", 30);
    game.Expect(MENU, "first player");
    game.Click(MENU_MAIN, "procChangePlayer", 20);
    game.Click(MENU_SELECT_PLAYER, "procCreate", 20);
    game.Type("Bob", 30);
    game.Expect(MENU, "second player");

    game.Click(MENU_MAIN, "procClassicGame", 1200);
    game.Expect(LOCATION_MAP, "new game");
    game.Click(MENU_MAP, "procLocation1", 120);
    game.Expect(GAME, "first location");
    if (gApplicationMode == GAME) {
        const CLocationView &loc = gGameCore.locations[gGameCore.currentLocation];
        int found = 0;
        for (int j = 0; j < loc.objectCount && found < 2; ++j) {
            const ObjectItem &o = loc.objects[j];
            if (!o.active || !o.inPlay || !o.notFound)
                continue;
            float x = o.xc, y = o.yc;
            game.Run(150, [&](int f) {
                if (f == 2)
                    ClickAt(x, y);
            });
            found += o.notFound == 0;
        }
        if (found == 0)
            game.Note("no item found by a click");
    }
    game.Click(MENU_INGAME, "procHint", 60);
    game.Click(MENU_INGAME, "procMenu", 30);
    game.Expect(GAME_PAUSE, "save and pause");
    game.Click(MENU_PAUSE, "procEnd", 60);
    game.Expect(MENU, "to the menu");

    game.Click(MENU_MAIN, "procOptions", 20);
    game.Expect(OPTIONS, "options");
    const CMenu &options = gGameCore.menus[MENU_OPTIONS];
    for (int i = 0; i < options.sliderCount; ++i) {
        const MenuSlider &s = options.sliders[i];
        if (strcmp(s.name, "MusicVolume") != 0)
            continue;
        float x = s.xc - s.barWidth / 4, y = s.yc;
        game.Run(20, [&](int f) {
            if (f == 2)
                ClickAt(x, y);
        });
    }
    game.Click(MENU_OPTIONS, "procClose", 20);
    game.Click(MENU_MAIN, "procExit", 10);
    if (game.app() && !game.app()->IsShutdownRequested())
        game.Note("the menu's exit did not end the game");
    game.Stop();
    std::string log;
    ReadIfThere(kLogFile, log);
    WriteTextFile(kFirstLog, log);

    game.Start();
    game.Run(540);
    game.Expect(MENU, "second start");
    game.Click(MENU_MAIN, "procClassicGame", 200);
    if (gApplicationMode == GAME)
        game.Click(MENU_INGAME, "procMap", 120);
    game.Expect(LOCATION_MAP, "continued game");
    game.Key(fw::VK_F11, 60);
    game.Expect(LEVEL_COMPLETE, "level finished");
    game.Run(150, [](int f) {
        if (f == 2)
            ClickAt(0.4125f, 0.6f);
    });
    game.Expect(LOCATION_MAP, "next level");
    game.Click(MENU_MAP, "procMenu", 120);
    game.Expect(MENU, "back to the menu");
    game.Click(MENU_MAIN, "procExit", 10);
    game.Stop();
}

// ---- Checks after the session ----

// What the session's files show; run in the child after the faulted session.
void CheckFilesAfterSession(std::vector<std::string> &problems)
{
    for (const char *folder : {".", "Levels"}) {
        for (const fw::DirEntry &e : fw::ListFolder(folder))
            if (e.name.find(".tmp") != std::string::npos)
                problems.push_back(std::string("a temporary file is left: ") + folder + "/" + e.name);
    }
    if (gFaults.kind == DISK_FULL || gFaults.failAt < 0)
        return;
    const Attempt &a = gFaults.attempts[(size_t)gFaults.failAt];
    std::string logs, text;
    ReadIfThere(kFirstLog, text);
    logs += text;
    ReadIfThere(kLogFile, text);
    logs += text;
    // The log cannot tell of its own failed entry; a folder check is told on the terminal.
    if (!IsLog(a.path) && !fw::FolderExists(a.path.c_str()) &&
        logs.find("Writing file: '" + a.path + "' ... FAILED (") == std::string::npos)
        problems.push_back("the log does not tell that '" + a.path + "' failed");
    if (gFaults.failedSaveAt >= 0) {
        std::string log;
        ReadIfThere(gFaults.failedSaveInFirst ? kFirstLog : kLogFile, log);
        // The outcome of that save: the first "OK" or "FAILED" entry after the failure.
        std::string after = log.size() < gFaults.failedSaveLogSize ? "" : log.substr(gFaults.failedSaveLogSize);
        size_t ok = after.find(" : OK<BR>"), failed = after.find(" : FAILED<");
        if (ok != std::string::npos && (failed == std::string::npos || ok < failed))
            problems.push_back("a save whose block failed is logged as OK");
    }
}

// Starts the game once more without faults and checks what the player finds.
void CheckRecovery(std::vector<std::string> &problems)
{
    Game game(nullptr);
    game.Start();
    // As the end of the introduction does.
    gPlayerManager.LoadPlayers();
    std::vector<std::string> files = {"players.ini", "config.ini", "scores.ini", fw::SettingsStorePath()};
    for (const std::string &f : files) {
        if (!f.empty() && fw::FileExists(f.c_str())) {
            std::string why = fw::GetIniReadFault(f.c_str());
            if (!why.empty())
                problems.push_back("'" + f + "' does not read: " + why);
        }
    }
    auto before = ParseIni(gFaults.playersBefore);
    std::string nowText;
    ReadIfThere("players.ini", nowText);
    auto now = ParseIni(nowText);
    for (const auto &[name, saved] : gFaults.stored) {
        int index = -1;
        for (int i = 0; i < gPlayerManager.GetPlayerCount(); ++i)
            if (gPlayerManager.GetPlayerName(i) == name)
                index = i;
        if (index < 0) {
            problems.push_back("player '" + name + "' was stored and is lost");
            continue;
        }
        if (!saved)
            continue;
        gPlayerManager.SetCurrentPlayer(index);
        if (!gPlayerManager.IsGameSaved() || !gGameCore.LoadGame(SAVE_FULL)) {
            problems.push_back("the saved game of '" + name + "' is lost");
            continue;
        }
        // Nothing can be written once the disk is full: the game stays the one saved before.
        if (gFaults.kind == DISK_FULL && before.count(name) && now[name]["Data"] != before[name]["Data"])
            problems.push_back("the saved game of '" + name + "' changed on a full disk");
    }
    // The table reads, or the log tells that it was damaged and the defaults took its place.
    unsigned char table[SCORE_DATA_SIZE];
    bool reads = fw::GetPrivateProfileStruct("HIGH SCORES", "Data", table, sizeof table, "scores.ini");
    std::string log;
    ReadIfThere(kLogFile, log);
    if (fw::FileExists("scores.ini") && !reads && log.find("CScores::Load(): WARNING: damaged table") == std::string::npos)
        problems.push_back("the scores table does not read and no warning tells it");
    if (gFaults.scoresExisted && !fw::FileExists("scores.ini"))
        problems.push_back("the scores table is gone");
    game.Stop();
}

// ---- Runs in child processes ----

struct Plan {
    int failAt;
    Kind kind;
};

struct Outcome {
    Plan plan;
    std::string path;
    std::vector<std::string> problems;
    // Where the session went another way than scripted (a player not stored, say).
    std::vector<std::string> diverged;
    std::vector<std::string> attempts;
};

std::string Copy(const std::string &folder)
{
    return "mkdir -p '" + folder + "' && cp -r '" QUORVEL_DATA_DIR "/.' '" + folder + "/'";
}

void WriteLines(const std::string &path, const std::vector<std::string> &lines)
{
    std::ofstream out(path);
    for (const std::string &l : lines)
        out << l << "\n";
}

std::vector<std::string> ReadLines(const std::string &path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

// Runs fn in a child process; a problem when it does not end normally.
void InChild(const std::function<void()> &fn, const char *what, std::vector<std::string> &problems)
{
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        fn();
        fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        problems.push_back(std::string(what) + ": no child process");
        return;
    }
    if (WIFSIGNALED(status))
        problems.push_back(std::string(what) + " crashed (signal " + std::to_string(WTERMSIG(status)) + ")");
    else if (WEXITSTATUS(status) != 0)
        problems.push_back(std::string(what) + " ended with status " + std::to_string(WEXITSTATUS(status)));
}

// One whole run in folder (a fresh copy of the content): the session with the
// plan's fault, then the start without faults. Writes what it found to folder/result.
void RunOne(const std::string &folder, Plan plan)
{
    std::vector<std::string> problems;
    if (system(Copy(folder).c_str()) != 0)
        problems.push_back("the content could not be copied");
    fw::SetCurrentDir(folder.c_str());
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    // Every item can be found by a key, so that a level is finished in the session.
    WriteSetting("OPTIONS", "DebugMode", "1");
    fw::SetTickCountSource([] { return 4242u; });

    InChild(
        [&] {
            std::vector<std::string> script, found;
            gFaults = SessionFaults();
            gFaults.failAt = plan.failAt;
            gFaults.kind = plan.kind;
            fw::SetWriteFaultHook(&Hook);
            PlaySession(script);
            fw::SetWriteFaultHook(nullptr);
            CheckPending(false);
            NoteStoredPlayers();
            CheckFilesAfterSession(found);
            for (const std::string &p : gFaults.problems)
                found.push_back(p);
            std::vector<std::string> attempts;
            for (const Attempt &a : gFaults.attempts)
                attempts.push_back(std::to_string(a.bytes) + "\t" + a.path);
            WriteLines("sweep-attempts", attempts);
            WriteLines("sweep-script", script);
            WriteLines("sweep-found", found);
            WriteTextFile("sweep-players-before", gFaults.playersBefore);
            std::vector<std::string> stored;
            for (const auto &[name, saved] : gFaults.stored)
                stored.push_back(name + "\t" + (saved ? "1" : "0"));
            WriteLines("sweep-stored", stored);
            WriteTextFile("sweep-scores-before", gFaults.scoresExisted ? "1" : "0");
            // Recovery runs in a process of its own, as a player's next start would.
        },
        "the session", problems);
    for (const std::string &p : ReadLines("sweep-found"))
        problems.push_back(p);

    InChild(
        [&] {
            std::vector<std::string> found;
            gFaults = SessionFaults();
            gFaults.kind = plan.kind;
            gFaults.playersBefore = ReadTextFile("sweep-players-before");
            for (const std::string &l : ReadLines("sweep-stored"))
                gFaults.stored[l.substr(0, l.rfind('\t'))] = l.back() == '1';
            gFaults.scoresExisted = ReadTextFile("sweep-scores-before") == "1";
            CheckRecovery(found);
            WriteLines("sweep-recovery", found);
        },
        "the next start", problems);
    for (const std::string &p : ReadLines("sweep-recovery"))
        problems.push_back("next start: " + p);
    WriteLines("sweep-result", problems);
}

class FaultSweep : public ::testing::Test {
protected:
    // Runs the plans, several at a time, each in a child process and folder of its own.
    std::vector<Outcome> RunAll(const std::vector<Plan> &plans)
    {
        std::vector<Outcome> outcomes;
        const size_t parallel = 4;
        std::map<pid_t, size_t> running;
        size_t next = 0;
        while (next < plans.size() || !running.empty()) {
            while (next < plans.size() && running.size() < parallel) {
                std::string folder = root.file("run" + std::to_string(runs + next));
                fflush(nullptr);
                pid_t pid = fork();
                if (pid == 0) {
                    RunOne(folder, plans[next]);
                    _exit(0);
                }
                running[pid] = next++;
            }
            int status = 0;
            pid_t done = wait(&status);
            if (done < 0)
                break;
            auto it = running.find(done);
            if (it == running.end())
                continue;
            size_t i = it->second;
            running.erase(it);
            std::string folder = root.file("run" + std::to_string(runs + i));
            Outcome o{plans[i], "", ReadLines(folder + "/sweep-result"),
                      ReadLines(folder + "/sweep-script"), {}};
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                o.problems.push_back("the run itself failed");
            std::vector<std::string> attempts = ReadLines(folder + "/sweep-attempts");
            if (plans[i].failAt >= 0 && (size_t)plans[i].failAt < attempts.size())
                o.path = attempts[(size_t)plans[i].failAt];
            o.attempts = attempts;
            outcomes.push_back(o);
        }
        runs += plans.size();
        std::sort(outcomes.begin(), outcomes.end(), [](const Outcome &a, const Outcome &b) {
            return a.plan.failAt != b.plan.failAt ? a.plan.failAt < b.plan.failAt : a.plan.kind < b.plan.kind;
        });
        return outcomes;
    }

    ScratchDir root;
    // Runs so far, each with its folder "runN".
    size_t runs = 0;
};

// The plans of the sweep: every write of the game's own files in each way and
// every tenth of the log's, or a sample spread over the files and the session.
std::vector<Plan> ChoosePlans(const std::vector<std::string> &attempts)
{
    const char *env = getenv("QUORVEL_WRITE_SWEEP");
    bool all = env && strcmp(env, "all") == 0;
    std::vector<int> data, log;
    for (size_t i = 0; i < attempts.size(); ++i)
        (IsLog(attempts[i].substr(attempts[i].find('\t') + 1)) ? log : data).push_back((int)i);
    std::vector<Plan> plans;
    if (all) {
        for (int k : data)
            for (int kind = 0; kind < KIND_COUNT; ++kind)
                plans.push_back({k, (Kind)kind});
        for (size_t i = 0; i < log.size(); i += 10)
            plans.push_back({log[i], (Kind)(i / 10 % KIND_COUNT)});
        return plans;
    }
    size_t wanted = env && atoi(env) > 0 ? (size_t)atoi(env) : kSanitized ? 4 : 12;
    // The writes of the game's files spread evenly, the kinds in turn, and one of the log's.
    size_t fromData = wanted > 1 ? wanted - 1 : wanted;
    for (size_t i = 0; i < fromData && !data.empty(); ++i) {
        size_t at = fromData == 1 ? 0 : i * (data.size() - 1) / (fromData - 1);
        plans.push_back({data[at], (Kind)(i % KIND_COUNT)});
    }
    if (plans.size() < wanted && !log.empty())
        plans.push_back({log[log.size() / 2], HALF_ROOM});
    return plans;
}

TEST_F(FaultSweep, EveryFailedWriteOfAPlayedSessionLeavesThePlayersDataWhole)
{
    // The session without faults: it must go as scripted, and it gives the writes to fault.
    std::vector<Outcome> reference = RunAll({{-1, NO_ROOM}});
    ASSERT_EQ(reference.size(), 1u);
    EXPECT_EQ(reference[0].problems, std::vector<std::string>{});
    std::vector<std::string> script = ReadLines(root.file("run0/sweep-script"));
    EXPECT_EQ(script, std::vector<std::string>{});
    // Both players are stored, and the second one's game is saved.
    EXPECT_EQ(ReadLines(root.file("run0/sweep-stored")), (std::vector<std::string>{"Ann\t0", "Bob\t1"}));
    std::vector<std::string> attempts = ReadLines(root.file("run0/sweep-attempts"));
    ASSERT_GT(attempts.size(), 10u);

    std::vector<Plan> plans = ChoosePlans(attempts);
    std::map<std::string, int> perFile;
    for (const std::string &a : attempts)
        ++perFile[Base(a.substr(a.find('\t') + 1))];
    std::string counts;
    for (const auto &[file, n] : perFile)
        counts += " " + file + ":" + std::to_string(n);
    std::cout << "[ sweep    ] " << attempts.size() << " writes (" << counts << " ), " << plans.size()
              << " faulted runs\n";

    // The writes of the game's files up to a fault, as a file list: the same in every run.
    auto filesBefore = [](const std::vector<std::string> &list, int k) {
        std::vector<std::string> files;
        for (int i = 0; i < k && i < (int)list.size(); ++i)
            if (std::string path = list[(size_t)i].substr(list[(size_t)i].find('\t') + 1); !IsLog(path))
                files.push_back(std::to_string(i) + " " + Base(path));
        return files;
    };
    int passed = 0, diverged = 0;
    for (Outcome &o : RunAll(plans)) {
        if (filesBefore(o.attempts, o.plan.failAt) != filesBefore(attempts, o.plan.failAt))
            o.problems.push_back("the writes before the fault are not those of the run without faults");
        diverged += !o.diverged.empty();
        if (!o.diverged.empty() && getenv("QUORVEL_WRITE_SWEEP"))
            std::cout << "[ sweep    ] write " << o.plan.failAt << " (" << o.path << "), "
                      << kKindNames[o.plan.kind] << ": " << o.diverged[0] << "\n";
        std::string name = "write " + std::to_string(o.plan.failAt) + " (" + o.path + "), " +
                           kKindNames[o.plan.kind];
        EXPECT_EQ(o.problems, std::vector<std::string>{}) << name;
        passed += o.problems.empty();
    }
    std::cout << "[ sweep    ] " << passed << " of " << plans.size() << " runs passed, " << diverged
              << " went another way after the fault\n";
}

} // namespace

namespace {

// ---- Reads: a content file that cannot be read past its middle ----

struct ReadFaults {
    int failAt = -1;
    std::vector<std::string> opened;
};
ReadFaults gReads;

fw::ReadFault ReadHook(const char *path, size_t size)
{
    std::lock_guard<std::mutex> lock(gMutex);
    int index = (int)gReads.opened.size();
    gReads.opened.push_back(path);
    return index == gReads.failAt ? fw::ReadFault{EIO, size / 2} : fw::ReadFault{};
}

// A start as far as the first screen with the read of one content file failing
// in its middle; writes the files opened and what the game showed into folder.
void StartWithReadFault(const std::string &folder, int failAt)
{
    std::vector<std::string> problems;
    if (system(Copy(folder).c_str()) != 0)
        problems.push_back("the content could not be copied");
    fw::SetCurrentDir(folder.c_str());
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    InChild(
        [&] {
            std::vector<std::string> script, found;
            gReads = ReadFaults();
            gReads.failAt = failAt;
            fw::SetReadFaultHook(&ReadHook);
            {
                Game game(&script);
                game.Start();
                game.Run(540);
                game.Expect(EDIT_PLAYER, "first start");
                game.Stop();
            }
            fw::SetReadFaultHook(nullptr);
            // The loader tells of the file, but for music, which streams in real time
            // and may not reach the fault in a headless start.
            if (failAt >= 0 && (size_t)failAt < gReads.opened.size()) {
                std::string path = gReads.opened[(size_t)failAt], log;
                ReadIfThere(kLogFile, log);
                bool told = false;
                for (size_t at = log.find(path); at != std::string::npos && !told; at = log.find(path, at + 1)) {
                    size_t begin = log.rfind("<BR>", at), end = log.find("<BR>", at);
                    std::string entry = log.substr(begin == std::string::npos ? 0 : begin, end - begin);
                    told = entry.find("FAIL") != std::string::npos || entry.find("WARNING") != std::string::npos;
                }
                if (!told && path.rfind("Music", 0) != 0)
                    found.push_back("the log does not tell that '" + path + "' failed");
            }
            WriteLines("sweep-found", found);
            WriteLines("sweep-opened", gReads.opened);
            WriteLines("sweep-script", script);
        },
        "the start", problems);
    for (const std::string &p : ReadLines("sweep-found"))
        problems.push_back(p);
    WriteLines("sweep-result", problems);
}

TEST_F(FaultSweep, AContentFileThatCannotBeReadToItsEndIsNoCrash)
{
    std::string first = root.file("reads");
    StartWithReadFault(first, -1);
    std::vector<std::string> opened = ReadLines(first + "/sweep-opened");
    ASSERT_GT(opened.size(), 10u);
    EXPECT_EQ(ReadLines(first + "/sweep-script"), std::vector<std::string>{});
    const char *env = getenv("QUORVEL_WRITE_SWEEP");
    size_t step = env && strcmp(env, "all") == 0 ? 1 : opened.size() / (kSanitized ? 3 : 10) + 1;
    std::vector<int> plan;
    for (size_t k = 0; k < opened.size(); k += step)
        plan.push_back((int)k);
    std::cout << "[ sweep    ] " << opened.size() << " files read, " << plan.size() << " faulted runs\n";
    int passed = 0, diverged = 0;
    for (int k : plan) {
        std::string folder = root.file("read" + std::to_string(k));
        StartWithReadFault(folder, k);
        std::vector<std::string> problems = ReadLines(folder + "/sweep-result");
        EXPECT_EQ(problems, std::vector<std::string>{}) << "read " << k << " (" << opened[(size_t)k] << ")";
        passed += problems.empty();
        std::vector<std::string> notes = ReadLines(folder + "/sweep-script");
        diverged += !notes.empty();
        if (!notes.empty() && env)
            std::cout << "[ sweep    ] read " << k << " (" << opened[(size_t)k] << "): " << notes[0] << "\n";
    }
    std::cout << "[ sweep    ] " << passed << " of " << plan.size() << " runs passed, " << diverged
              << " went another way after the fault\n";
}

} // namespace
