/*
 * Exercises the game's player list through the ini files it lives in: names and data blocks are
 * sections of players.ini, the current index sits in config.ini, and a select-player menu mirrors
 * the list as radio buttons. A typical test fills a manager from a written file or through
 * MakePlayers, edits the list, confirms or cancels, then checks the files directly or through a
 * second manager that stands for a restart. List edits stay in memory until a confirmation,
 * whereas game saves and the saved flag go to the file at once. The scratch directory has to exist
 * first, because files are found through the current directory.
 */
#include "engine/PlayerManager.h"

#include "TestUtil.h"
#include "engine/Menu.h"
#include "engine/Settings.h"
#include "game/ApplicationMode.h"
#include "game/GameApp.h"
#include "game/GameCore.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Ini.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Has exactly the size stored per player. Tests that expect a successful load first fill the
// target with a byte other than the expected one, so a load that reports success but leaves the
// buffer untouched is caught.
std::vector<unsigned char> Block(unsigned char fill)
{
    return std::vector<unsigned char>(PLAYER_DATA_SIZE, fill);
}

// Reads a file without going through the manager. The default is empty, so a missing key and an
// empty value give the same text; pass found to tell them apart.
std::string Value(const char *file, const char *section, const char *key, bool *found = nullptr)
{
    return fw::GetPrivateProfileValue(section, key, "", CurrentDirFile(file).c_str(), found);
}

// Keeps list order, so a position in the result is the index that SetCurrentPlayer takes.
std::vector<std::string> Names(const CPlayerManager &pm)
{
    std::vector<std::string> out;
    for (int i = 0; i < pm.GetPlayerCount(); ++i)
        out.push_back(pm.GetPlayerName(i));
    return out;
}

// A manager with players confirmed to players.ini, the last one current.
void MakePlayers(CPlayerManager &pm, const std::vector<std::string> &names)
{
    // A local block is enough here: the manager copies it in Init, so it may go away when this
    // helper returns.
    std::vector<unsigned char> zero = Block(0);
    pm.Init(nullptr, zero.data(), (int)zero.size());
    // A failed ASSERT leaves only this helper, not the calling test, which then carries on with
    // fewer players than it asked for.
    for (const std::string &n : names)
        ASSERT_EQ(pm.AddPlayer(n.c_str()), 1) << n;
    // AddPlayer makes the new player current, so this one confirmation stores the sections and the
    // index of the last name.
    ASSERT_EQ(pm.ConfirmChanges(), 1);
}

TEST(Players, OnlyTheFirstSixSectionsBecomePlayers)
{
    ScratchDir dir;
    std::string ini;
    // The names are out of alphabetical order on purpose: the result must follow the file, and "d"
    // drops out because it comes seventh, not because of its letter.
    for (const char *n : {"g", "a", "f", "b", "e", "c", "d"})
        ini += std::string("[") + n + "]\r\nData=00\r\n";
    WriteTextFile(dir.file("players.ini"), ini);
    CPlayerManager pm;
    EXPECT_EQ(pm.LoadPlayers(), 1);
    EXPECT_EQ(Names(pm), (std::vector<std::string>{"g", "a", "f", "b", "e", "c"}));
    // The name itself is acceptable; it is refused because six players already fill the list.
    EXPECT_EQ(pm.AddPlayer("z"), 0);
}

// A name that does not fit must vanish entirely, never appear cut short, since a shortened name
// would point at a section that is not in the file. Reading goes on after it, so later names still
// count.
TEST(Players, SectionNamesThatOverflowTheListAreSkippedWhole)
{
    // With a terminator each, three such names take 903 bytes and a fourth would bring 1204, which
    // is too much, while "e" after them needs only 2 more. The last two cases pin the edge: 998
    // bytes are accepted, 999 are not.
    const std::string a(300, 'a'), b(300, 'b'), c(300, 'c'), d(300, 'd');
    struct Case {
        const char *name;
        std::vector<std::string> sections;
        std::vector<std::string> want;
    } cases[] = {
        {"the fourth of 300 bytes does not fit", {a, b, c, d}, {a, b, c}},
        {"a long name at the top", {std::string(1001, 'L'), "Ann", "Bob"}, {"Ann", "Bob"}},
        {"a short name after one that does not fit", {a, b, c, d, "e"}, {a, b, c, "e"}},
        {"a name that just fits", {std::string(998, 'x')}, {std::string(998, 'x')}},
        {"one byte more", {std::string(999, 'x'), "Ann"}, {"Ann"}},
    };
    for (const Case &cs : cases) {
        ScratchDir dir;
        std::string ini;
        for (const std::string &n : cs.sections)
            ini += "[" + n + "]\r\n";
        WriteTextFile(dir.file("players.ini"), ini);
        CPlayerManager pm;
        EXPECT_EQ(pm.LoadPlayers(), 1) << cs.name;
        EXPECT_EQ(Names(pm), cs.want) << cs.name;
    }
}

// Both causes give the same result, 0, and the manager stays usable: the second load runs on the
// object whose first load failed, and asking for the current name of an empty list yields an empty
// string.
TEST(Players, NoFileOrNoSectionsReadsNoPlayer)
{
    ScratchDir dir;
    CPlayerManager pm;
    EXPECT_EQ(pm.LoadPlayers(), 0);
    WriteTextFile(dir.file("players.ini"), "; nothing here\r\n");
    EXPECT_EQ(pm.LoadPlayers(), 0);
    EXPECT_EQ(pm.GetPlayerCount(), 0);
    EXPECT_EQ(pm.GetCurrentPlayerName(), "");
}

// With three players the valid indexes are 0 to 2, and anything else falls back to the first
// player. The text is read as a leading number, so "1abc" gives 1 and "x" gives 0; the huge value
// does not fit 32 bits and must also end at 0, not at some wrapped index.
TEST(Players, CurrentPlayerIsRangeChecked)
{
    struct Case {
        const char *name;
        const char *config; // null: no config.ini
        int want;
    } cases[] = {
        {"absent", nullptr, 0},  {"empty", "", 0},       {"negative", "-1", 0},
        {"too large", "9", 0},   {"equal to count", "3", 0}, {"last", "2", 2},
        {"not a number", "x", 0}, {"leading number", "1abc", 1}, {"huge", "99999999999", 0},
    };
    for (const Case &c : cases) {
        ScratchDir dir;
        WriteTextFile(dir.file("players.ini"), "[Ann]\r\n[Bob]\r\n[Cid]\r\n");
        // A null config leaves the file out altogether, while an empty one writes the key with no
        // value; both must select player 0.
        if (c.config)
            WriteTextFile(dir.file("config.ini"),
                          std::string("[PLAYERS]\r\nCurrentPlayer=") + c.config + "\r\n");
        CPlayerManager pm;
        ASSERT_EQ(pm.LoadPlayers(), 1) << c.name;
        EXPECT_EQ(pm.GetCurrentPlayer(), c.want) << c.name;
    }
}

// Names become section headers, so control characters, a closing bracket anywhere and an opening
// bracket in front are refused, whereas "x[" passes. Duplicates are compared without letter case
// and outer blanks, which is why " bob " collides with "bob".
TEST(Players, AddPlayerRefusals)
{
    ScratchDir dir;
    CPlayerManager pm;
    // Init has not been called: adding to the list needs neither a menu nor a default block.
    ASSERT_EQ(pm.AddPlayer("bob"), 1);
    struct Case {
        const char *name;
        int want;
    } cases[] = {
        {"", 0},           {"   ", 0},          {"bob", 0},         {"Bob", 0},
        {"BOB", 0},        {" bob ", 0},        {"a]b", 0},         {"line\nbreak", 0},
        {"cr\rname", 0},   {"tab\tname", 0},    {"bell\aname", 0},  {"del\x7fname", 0},
        {"[x", 0},         {" [x", 0},
        {" Ann", 1},       {"100%s%n", 1},      {"x[", 1},          {"Zo\xc3\xab", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pm.AddPlayer(c.name), c.want) << "'" << c.name << "'";
    // Accepted names are kept byte for byte, including the leading blank, the percent signs and
    // the UTF-8 letter. Refused ones leave no trace, so the last accepted name is current at index
    // 4.
    EXPECT_EQ(Names(pm), (std::vector<std::string>{"bob", " Ann", "100%s%n", "x[", "Zo\xc3\xab"}));
    EXPECT_EQ(pm.GetCurrentPlayer(), 4);
    EXPECT_EQ(pm.AddPlayer("six"), 1);
    EXPECT_EQ(pm.AddPlayer("seven"), 0);
    EXPECT_EQ(pm.GetPlayerCount(), MAX_PLAYERS);
    // Adding writes nothing until a confirmation.
    EXPECT_FALSE(fw::FileExists(dir.file("players.ini").c_str()));
}

TEST(Players, ConfirmWritesTheDefaultBlockAndTheCurrentIndex)
{
    ScratchDir dir;
    CPlayerManager pm;
    std::vector<unsigned char> block = Block(0);
    // Marking the first and last byte shows that the whole block travels through the file, not
    // just its beginning.
    block[0] = 0x12;
    block[PLAYER_DATA_SIZE - 1] = 0xAB;
    pm.Init(nullptr, block.data(), (int)block.size());
    // The manager keeps its own copy of the default block.
    block.assign(block.size(), 0x77);
    ASSERT_EQ(pm.AddPlayer("Ann"), 1);
    ASSERT_EQ(pm.AddPlayer("Bob"), 1);
    EXPECT_EQ(pm.ConfirmChanges(), 1);

    std::string data = Value("players.ini", "Bob", "Data");
    // The text holds two hex digits per byte plus one checksum byte: 57690 / 2 = 28845, which is
    // 28844 data bytes and the sum.
    ASSERT_EQ(data.size(), 57690u);
    EXPECT_EQ(data.substr(0, 4), "1200");
    // Checksum: 0x12 + 0xAB = 0xBD.
    EXPECT_EQ(data.substr(data.size() - 4), "ABBD");
    bool found = true;
    // A new player gets no flag key at all, and a missing key has to read as no saved game.
    Value("players.ini", "Bob", "IsGameSaved", &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(Value("config.ini", "PLAYERS", "CurrentPlayer"), "1");

    std::vector<unsigned char> back = Block(0xFF);
    EXPECT_EQ(pm.LoadPlayerData(back.data(), (int)back.size()), 1);
    EXPECT_EQ(back[0], 0x12);
    EXPECT_EQ(back[PLAYER_DATA_SIZE - 1], 0xAB);
    EXPECT_EQ(pm.IsGameSaved(), 0);
    EXPECT_EQ(pm.SetGameSaved(1), 1);
    // Four little-endian bytes of the integer 1, then their checksum: 01 00 00 00 and 01. No
    // confirmation is needed for this write.
    EXPECT_EQ(Value("players.ini", "Bob", "IsGameSaved"), "0100000001");
    EXPECT_EQ(pm.IsGameSaved(), 1);

    CPlayerManager again;
    EXPECT_EQ(again.LoadPlayers(), 1);
    EXPECT_EQ(Names(again), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(again.GetCurrentPlayerName(), "Bob");
}

// Until a confirmation the deleted player's section is still in the file. Adding the exact same
// name cancels the deletion, so its block and flag survive; "bob" counts as a new player, although
// the ini lookup would match the old "Bob" section, which therefore has to be replaced.
TEST(Players, ReAddingADeletedNameBeforeConfirming)
{
    struct Case {
        const char *name;
        const char *readded;
        bool keepsGame; // else the new player starts with the default block
    } cases[] = {
        {"same name keeps the stored game", "Bob", true},
        {"other letter case starts afresh", "bob", false},
    };
    for (const Case &c : cases) {
        ScratchDir dir;
        CPlayerManager pm;
        MakePlayers(pm, {"Ann", "Bob"});
        std::vector<unsigned char> saved = Block(0x5A);
        ASSERT_EQ(pm.SavePlayerData(saved.data(), (int)saved.size()), 1);
        ASSERT_EQ(pm.SetGameSaved(1), 1);

        // Deletes the current player, here Bob at index 1, and moves the selection to index 0.
        pm.DeletePlayer();
        EXPECT_EQ(Names(pm), (std::vector<std::string>{"Ann"})) << c.name;
        EXPECT_EQ(pm.GetCurrentPlayer(), 0) << c.name;
        ASSERT_EQ(pm.AddPlayer(c.readded), 1) << c.name;
        EXPECT_EQ(pm.ConfirmChanges(), 1) << c.name;

        std::vector<unsigned char> back = Block(0xFF);
        EXPECT_EQ(pm.LoadPlayerData(back.data(), (int)back.size()), 1) << c.name;
        EXPECT_EQ(back, c.keepsGame ? saved : Block(0)) << c.name;
        EXPECT_EQ(pm.IsGameSaved(), c.keepsGame ? 1 : 0) << c.name;
        // One section per player, under the name now listed.
        EXPECT_EQ(fw::GetPrivateProfileSectionNames(dir.file("players.ini").c_str()),
                  (std::vector<std::string>{"Ann", c.readded}))
            << c.name;
    }
}

// The last remaining player cannot be deleted, so a list that has players does not become empty
// this way.
TEST(Players, DeletingWithOnePlayerDoesNothing)
{
    ScratchDir dir;
    CPlayerManager pm;
    MakePlayers(pm, {"Ann"});
    pm.DeletePlayer();
    EXPECT_EQ(Names(pm), (std::vector<std::string>{"Ann"}));
}

TEST(Players, ConfirmRemovesDeletedSections)
{
    ScratchDir dir;
    CPlayerManager pm;
    MakePlayers(pm, {"Ann", "Bob", "Cid"});
    // MakePlayers leaves Cid current, so Bob must be selected before the delete.
    pm.SetCurrentPlayer(1);
    pm.DeletePlayer();
    EXPECT_EQ(pm.ConfirmChanges(), 1);
    EXPECT_EQ(fw::GetPrivateProfileSectionNames(dir.file("players.ini").c_str()),
              (std::vector<std::string>{"Ann", "Cid"}));
    EXPECT_EQ(Value("config.ini", "PLAYERS", "CurrentPlayer"), "0");
}

TEST(Players, CancelRestoresNamesAndIndex)
{
    ScratchDir dir;
    CPlayerManager pm;
    MakePlayers(pm, {"Ann", "Bob", "Cid"});
    pm.SetCurrentPlayer(2);
    pm.ConfirmChanges();
    std::string before = ReadTextFile(dir.file("players.ini"));

    // Changes both the names and the index, going from three players to two and then to four, so
    // that cancelling has to restore a list of another length as well as the selection.
    pm.SetCurrentPlayer(0);
    pm.DeletePlayer();
    ASSERT_EQ(pm.AddPlayer("Dee"), 1);
    ASSERT_EQ(pm.AddPlayer("Eve"), 1);
    pm.CancelChanges();
    EXPECT_EQ(Names(pm), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    EXPECT_EQ(pm.GetCurrentPlayer(), 2);
    EXPECT_EQ(ReadTextFile(dir.file("players.ini")), before);
}

// A block is accepted only if its length, digits and checksum all hold; otherwise the load returns
// 0.
TEST(Players, DamagedDataReadsAsNoSavedGame)
{
    ScratchDir dir;
    CPlayerManager pm;
    MakePlayers(pm, {"Ann"});
    std::vector<unsigned char> saved = Block(0x01);
    ASSERT_EQ(pm.SavePlayerData(saved.data(), (int)saved.size()), 1);
    std::string path = dir.file("players.ini");
    std::string good = Value("players.ini", "Ann", "Data");
    std::string badSum = good;
    // Swaps the last checksum digit for a different hex digit, so the text stays well formed and
    // only the sum is wrong.
    badSum[badSum.size() - 1] = badSum.back() == '0' ? '1' : '0';
    std::string badDigit = good;
    badDigit[10] = 'G';
    struct Case {
        const char *name;
        std::string text;
    } cases[] = {
        {"checksum", badSum},
        {"digit", badDigit},
        {"short", good.substr(2)},
        {"empty", ""},
    };
    for (const Case &c : cases) {
        // The flag here has four bytes and no checksum byte, one byte less than the stored form
        // 0100000001, so it too reads as 0.
        WriteTextFile(path, "[Ann]\r\nData=" + c.text + "\r\nIsGameSaved=01000000\r\n");
        std::vector<unsigned char> back = Block(0);
        EXPECT_EQ(pm.LoadPlayerData(back.data(), (int)back.size()), 0) << c.name;
        EXPECT_EQ(pm.IsGameSaved(), 0) << c.name;
    }
}

// With an empty list there is no section name to work with, so these calls must return 0 or do
// nothing. Even the save must not create players.ini.
TEST(Players, PerPlayerOperationsWithNoPlayerTouchNoFile)
{
    ScratchDir dir;
    CPlayerManager pm;
    std::vector<unsigned char> block = Block(0);
    pm.Init(nullptr, block.data(), (int)block.size());
    EXPECT_EQ(pm.LoadPlayerData(block.data(), (int)block.size()), 0);
    EXPECT_EQ(pm.SavePlayerData(block.data(), (int)block.size()), 0);
    EXPECT_EQ(pm.IsGameSaved(), 0);
    EXPECT_EQ(pm.SetGameSaved(1), 0);
    pm.DeletePlayer();
    pm.SetCurrentPlayer(0);
    EXPECT_EQ(pm.GetCurrentPlayerName(), "");
    EXPECT_FALSE(fw::FileExists(dir.file("players.ini").c_str()));
}

// The list keeps the blanks around a name, but the ini format ignores them around a section name.
// Saving and loading must still meet in the same section.
TEST(Players, OuterBlanksOfANameDoNotLoseItsGame)
{
    ScratchDir dir;
    CPlayerManager pm;
    MakePlayers(pm, {" Ann "});
    EXPECT_EQ(pm.GetCurrentPlayerName(), " Ann ");
    std::vector<unsigned char> saved = Block(0x33);
    ASSERT_EQ(pm.SavePlayerData(saved.data(), (int)saved.size()), 1);
    std::vector<unsigned char> back = Block(0);
    EXPECT_EQ(pm.LoadPlayerData(back.data(), (int)back.size()), 1);
    EXPECT_EQ(back, saved);

    // After a restart the name comes from the file, so whichever form it now has must lead to the
    // same game.
    CPlayerManager again;
    ASSERT_EQ(again.LoadPlayers(), 1);
    back = Block(0);
    EXPECT_EQ(again.LoadPlayerData(back.data(), (int)back.size()), 1);
    EXPECT_EQ(back, saved);
}

// Unlike a deleted player who is added again, "g" was never in the list, so whatever its section
// holds belongs to nobody. Confirming must replace the block with the default and make the flag
// read as 0.
TEST(Players, ANewPlayerNeverInheritsAFlagLeftInTheFile)
{
    ScratchDir dir;
    // A seventh section is no player, but its name can be given to a new one.
    std::string ini;
    for (const char *n : {"a", "b", "c", "d", "e", "f", "g"})
        ini += std::string("[") + n + "]\r\nData=00\r\nIsGameSaved=0100000001\r\n";
    WriteTextFile(dir.file("players.ini"), ini);
    CPlayerManager pm;
    std::vector<unsigned char> zero = Block(0);
    pm.Init(nullptr, zero.data(), (int)zero.size());
    ASSERT_EQ(pm.LoadPlayers(), 1);
    // Frees a place: the six loaded players fill the list, and "g" would otherwise be refused.
    pm.DeletePlayer();
    ASSERT_EQ(pm.AddPlayer("g"), 1);
    EXPECT_EQ(pm.ConfirmChanges(), 1);
    EXPECT_EQ(pm.IsGameSaved(), 0);
    std::vector<unsigned char> back = Block(0xFF);
    EXPECT_EQ(pm.LoadPlayerData(back.data(), (int)back.size()), 1);
    EXPECT_EQ(back, zero);
}

TEST(Players, SectionsRepeatedInAnotherCaseAreOnePlayer)
{
    ScratchDir dir;
    WriteTextFile(dir.file("players.ini"), "[Ann]\r\n[ANN]\r\n[Bob]\r\n");
    CPlayerManager pm;
    ASSERT_EQ(pm.LoadPlayers(), 1);
    EXPECT_EQ(Names(pm), (std::vector<std::string>{"Ann", "Bob"}));
}

// A deleted player leaves the file under every name the player was found by.
TEST(Players, ADeletedPlayerDoesNotComeBackAfterARestart)
{
    using std::string;
    struct Case {
        const char *name;
        // The zero byte is appended as a separate character, because a string literal converted to
        // std::string would end at it.
        string file;
        int deleted; // index of the player deleted
        // The listed names end at the zero byte and lose outer blanks: "Bob ", zero, "x" is shown
        // as "Bob". Deleting by the shown name alone would miss the real section, and the player
        // would be back at the next load.
        std::vector<string> listed, left;
    } cases[] = {
        {"a zero byte in the name", string("[Ann]\r\n[Bo") + '\0' + "b]\r\nData=00\r\n", 1,
         {"Ann", "Bo"}, {"Ann"}},
        {"a blank before the zero byte", string("[Ann]\r\n[Bob ") + '\0' + "x]\r\n", 1,
         {"Ann", "Bob"}, {"Ann"}},
        {"cut at the zero byte, it repeats a player",
         string("[Ann]\r\n[Ann") + '\0' + "x]\r\n[Cid]\r\n", 0, {"Ann", "Cid"}, {"Cid"}},
        {"the name again in another case", "[Ann]\r\n[ANN]\r\n[Cid]\r\n", 0, {"Ann", "Cid"},
         {"Cid"}},
    };
    for (const Case &c : cases) {
        ScratchDir dir;
        WriteTextFile(dir.file("players.ini"), c.file);
        CPlayerManager pm;
        ASSERT_EQ(pm.LoadPlayers(), 1) << c.name;
        EXPECT_EQ(Names(pm), c.listed) << c.name;
        pm.SetCurrentPlayer(c.deleted);
        pm.DeletePlayer();
        EXPECT_EQ(pm.ConfirmChanges(), 1) << c.name;

        CPlayerManager again;
        ASSERT_EQ(again.LoadPlayers(), 1) << c.name;
        EXPECT_EQ(Names(again), c.left) << c.name;
        // Looks at the sections themselves, since a leftover hidden behind a duplicate name would
        // not show in the player list.
        EXPECT_EQ(fw::GetPrivateProfileSectionNames(dir.file("players.ini").c_str()), c.left)
            << c.name;
    }
}

// A player created while players.ini cannot grow stays the current player, its
// games go to its own section, and its block is stored once writing works again,
// but never over a game it has saved meanwhile.
TEST(Players, APlayerCreatedWhileTheDiskIsFull)
{
    struct Case {
        const char *name;
        bool savesFirst; // a game save of the new player lands before the next confirmation
    } cases[] = {{"confirmed again", false}, {"a game saved first", true}};
    for (const Case &c : cases) {
        ScratchDir dir;
        CPlayerManager pm;
        MakePlayers(pm, {"Ann"});
        std::vector<unsigned char> annGame = Block(0x5A);
        ASSERT_EQ(pm.SavePlayerData(annGame.data(), (int)annGame.size()), 1);
        std::string annFile = ReadTextFile(dir.file("players.ini"));
        {
            // Room for one player's block, not for two.
            FileSizeLimit full(annFile.size() + 1000);
            ASSERT_EQ(pm.AddPlayer("Zed"), 1);
            EXPECT_EQ(pm.ConfirmChanges(), 0) << c.name;
            EXPECT_EQ(pm.GetCurrentPlayerName(), "Zed") << c.name;
            std::vector<unsigned char> zedGame = Block(0x33);
            // This save is lost, not queued: the later checks expect either the default block or
            // the 0x77 game, never 0x33. It must fail outright instead of landing in Ann's
            // section.
            EXPECT_EQ(pm.SavePlayerData(zedGame.data(), (int)zedGame.size()), 0) << c.name;
        }
        // A failed write must leave the old file whole, with Ann's game in it.
        EXPECT_EQ(ReadTextFile(dir.file("players.ini")), annFile) << c.name;
        EXPECT_NE(ReadTextFile(dir.file("applog.htm"))
                      .find("CPlayerManager::SavePlayerData(): FAILED for player 'Zed'"),
                  std::string::npos)
            << c.name;

        std::vector<unsigned char> zedGame = Block(0x77);
        // The confirmation that follows still has Zed's default block to store, and must notice
        // that a real game is already in the section.
        if (c.savesFirst) {
            ASSERT_EQ(pm.SavePlayerData(zedGame.data(), (int)zedGame.size()), 1) << c.name;
        }
        EXPECT_EQ(pm.ConfirmChanges(), 1) << c.name;

        CPlayerManager again;
        ASSERT_EQ(again.LoadPlayers(), 1) << c.name;
        EXPECT_EQ(Names(again), (std::vector<std::string>{"Ann", "Zed"})) << c.name;
        std::vector<unsigned char> back = Block(0xFF);
        // Selecting in memory is enough for loading; no confirmation is needed.
        again.SetCurrentPlayer(1);
        ASSERT_EQ(again.LoadPlayerData(back.data(), (int)back.size()), 1) << c.name;
        EXPECT_EQ(back, c.savesFirst ? zedGame : Block(0)) << c.name;
        again.SetCurrentPlayer(0);
        ASSERT_EQ(again.LoadPlayerData(back.data(), (int)back.size()), 1) << c.name;
        EXPECT_EQ(back, annGame) << c.name;
    }
}

// The new-player screen leads to the main menu as always, and the failure is logged.
TEST(Players, TheNewPlayerScreenLogsAConfirmationThatFails)
{
    ScratchDir dir;
    fw::MakeFolders(dir.file("Menu").c_str());
    WriteTextFile(dir.file("Menu/menu-edit-player.xml"),
                  "<Screen><Edit name=\"editPlayer\" text=\"\" maxlen=\"16\"/></Screen>");
    GameApp app;
    // The manager is a global that outlives the test, so it is replaced here and again at the end
    // to keep players from leaking between tests.
    gPlayerManager = CPlayerManager();
    MakePlayers(gPlayerManager, {"Ann"});
    std::string annFile = ReadTextFile(dir.file("players.ini"));
    gApplicationMode = EDIT_PLAYER;
    // The name has to be in the edit field before the key arrives, because the Return key runs
    // procOk, which takes it from there.
    gGameCore.menus[MENU_EDIT_PLAYER].SetEditText("editPlayer", "Zed");
    {
        FileSizeLimit full(annFile.size() + 1000);
        app.HandleInput(fw::MakeKeyDown(fw::VK_RETURN));
    }
    EXPECT_EQ(gApplicationMode, MENU);
    EXPECT_EQ(gPlayerManager.GetCurrentPlayerName(), "Zed");
    EXPECT_NE(ReadTextFile(dir.file("applog.htm"))
                  .find("GameApp::HandleInput(): procOk: storing the player changes ... FAILED"),
              std::string::npos);
    gPlayerManager = CPlayerManager();
}

// The player buttons of a menu, in order.
std::vector<const MenuButton *> PlayerButtons(const CMenu &menu)
{
    std::vector<const MenuButton *> out;
    for (int i = 0; i < menu.buttonCount; ++i) {
        if (strstr(menu.buttons[i].name, "btnPlayerN"))
            out.push_back(&menu.buttons[i]);
    }
    return out;
}

TEST(Players, ButtonsAreCopiesOfTheTemplateOnePerPlayer)
{
    ScratchDir dir;
    CMenu menu;
    ASSERT_EQ(menu.Load(QUORVEL_FIXTURE_DIR "/players/menu-select-player.xml"), 1);
    // The second name would be misread if it were ever used as a format string, and the third, 45
    // characters long, does not fit a button label.
    WriteTextFile(dir.file("players.ini"), "[Ann]\r\n[100%s%n]\r\n[" + std::string(45, 'L') +
                                               "]\r\n");
    WriteTextFile(dir.file("config.ini"), "[PLAYERS]\r\nCurrentPlayer=1\r\n");
    CPlayerManager pm;
    std::vector<unsigned char> zero = Block(0);
    // Init only hands over the menu; the buttons appear when LoadPlayers fills the list, so it
    // must come before the load.
    pm.Init(&menu, zero.data(), (int)zero.size());
    ASSERT_EQ(pm.LoadPlayers(), 1);

    MenuButton templ;
    ASSERT_EQ(menu.GetButton("btnPlayerTemplate", templ), 1);
    std::vector<const MenuButton *> buttons = PlayerButtons(menu);
    ASSERT_EQ(buttons.size(), 3u);
    const char *labels[] = {"Ann", "100%s%n", nullptr};
    // The label is cut to 39 characters, while the player keeps the full name.
    std::string cut(39, 'L');
    for (int i = 0; i < 3; ++i) {
        const MenuButton &b = *buttons[(size_t)i];
        std::string n = std::to_string(i);
        EXPECT_EQ(std::string(b.name), "btnPlayerN" + n);
        EXPECT_EQ(std::string(b.action), "procPlayerN" + n);
        EXPECT_STREQ(b.text, labels[i] ? labels[i] : cut.c_str());
        EXPECT_STREQ(b.radioGroup, "groupPlayers");
        EXPECT_STREQ(b.stretch, "no");
        // Player names are shown as typed and must not be looked up as translation keys.
        EXPECT_EQ(b.translateText, 0);
        EXPECT_EQ(b.visible, 1);
        EXPECT_EQ(b.hover, 0);
        EXPECT_EQ(b.checked, i == 1 ? 1 : 0) << i;
        // Buttons are stacked downwards in steps of 0.07: 0.30, 0.37, 0.44.
        EXPECT_FLOAT_EQ(b.yc, 0.3f + (float)i * 0.07f);
        EXPECT_FLOAT_EQ(b.xc, templ.xc);
        EXPECT_FLOAT_EQ(b.width, templ.width);
        EXPECT_STREQ(b.align, templ.align);
        EXPECT_STREQ(b.outImgChecked, templ.outImgChecked);
    }
    EXPECT_EQ(menu.GetRadioSelection("groupPlayers"), 1);
    // Selecting a radio button also records it under OPTIONS, apart from the CurrentPlayer index.
    EXPECT_EQ(Value("config.ini", "OPTIONS", "btnPlayerN1"), "1");

    // A rebuild after a delete leaves no button of the old list behind.
    pm.DeletePlayer();
    // Removing the middle player renumbers the rest, so the long name moves from btnPlayerN2 to
    // btnPlayerN1.
    buttons = PlayerButtons(menu);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_STREQ(buttons[0]->text, "Ann");
    EXPECT_STREQ(buttons[1]->text, cut.c_str());
    EXPECT_EQ(menu.GetRadioSelection("groupPlayers"), 0);
    pm.CancelChanges();
    EXPECT_EQ(PlayerButtons(menu).size(), 3u);
    EXPECT_EQ(menu.GetRadioSelection("groupPlayers"), 1);
}

// A menu that lacks the template is tolerated: the player is still added, the menu keeps its
// single button and a warning is logged.
TEST(Players, AMenuWithoutTheTemplateGetsNoButtons)
{
    ScratchDir dir;
    WriteTextFile(dir.file("menu.xml"),
                  "<Screen><Button name=\"btnOk\" action=\"procOk\"/></Screen>");
    CMenu menu;
    ASSERT_EQ(menu.Load("menu.xml"), 1);
    CPlayerManager pm;
    pm.Init(&menu, nullptr, 0);
    ASSERT_EQ(pm.AddPlayer("Ann"), 1);
    EXPECT_EQ(menu.buttonCount, 1);
    EXPECT_NE(ReadTextFile(dir.file("applog.htm")).find("WARNING: no 'btnPlayerTemplate'"),
              std::string::npos);
    // With no player button to select, no radio choice may be stored either, and the unconfirmed
    // player writes no index.
    EXPECT_FALSE(fw::FileExists(dir.file("config.ini").c_str()));
}

} // namespace
