// Headless runs of the real game: what differs from run to run, and the player
// screen answering a click at once.
#include "GameAppTestUtil.h"
#include "engine/PlayerManager.h"

namespace {

using GameRun = GameAppTest;

// Two runs reach the seeding at the same time since their own start, as they do;
// the system has run for different times, so their random choices differ.
TEST_F(GameRun, TwoRunsSeedTheirRandomChoicesApart)
{
    fw::SetClockSource([] { return 37u; });
    std::vector<std::vector<int>> draws;
    for (uint32_t sinceBoot : {5000000u, 5000731u}) {
        fw::SetTickCountSource([sinceBoot] { return sinceBoot; });
        Start();
        std::vector<int> run;
        for (int i = 0; i < 4; ++i)
            run.push_back(fw::Rand());
        draws.push_back(run);
        app.reset();
        // The generator was seeded with the time since the system started.
        fw::SeedRand(sinceBoot);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(fw::Rand(), run[(size_t)i]) << sinceBoot;
    }
    fw::SetTickCountSource(nullptr);
    fw::SetClockSource(nullptr);
    EXPECT_NE(draws[0], draws[1]);
}

// A click on a player's button makes that player current with the click itself,
// before any other input arrives.
TEST_F(GameRun, AClickedPlayerIsCurrentAtOnce)
{
    WriteTextFile(dir.file("players.ini"), "[Ann]\n[Bob]\n[Cid]\n");
    Start();
    Run(540);
    ASSERT_EQ(gApplicationMode, MENU);
    ASSERT_EQ(gPlayerManager.GetPlayerCount(), 3);
    SetApplicationMode(PLAYER_SELECTION);
    Run(5);
    for (int player : {2, 0, 1}) {
        std::string action = "procPlayerN" + std::to_string(player);
        const MenuButton *b = ButtonOf(MENU_SELECT_PLAYER, action.c_str());
        ASSERT_NE(b, nullptr) << action;
        int x = (int)(b->xc * 800), y = (int)(b->yc * 600);
        // The press alone, as the last input record.
        Run(2, [&](int f) {
            if (f == 0)
                fw::PushMouseButton(x, y, fw::MOUSE_LEFT, true, 1);
        });
        EXPECT_EQ(gPlayerManager.GetCurrentPlayer(), player);
        Run(2, [&](int f) {
            if (f == 0)
                fw::PushMouseButton(x, y, fw::MOUSE_LEFT, false, 1);
        });
    }
}

// The -objects switch takes whatever prefix the author gives, never an '=' as
// part of it, and logs it on one line whatever bytes it holds.
TEST_F(GameRun, TheObjectsSwitchTakesAnyPrefixAndLogsItOnOneLine)
{
    fw::MakeFolders(dir.file("pics").c_str());
    struct Case {
        std::string arg, output, logged;
    } cases[] = {
        {"-objects==pics/", "pics/_objects.xml", "pics/"},
        {"-objects=" + dir.file("pics/abs"), "pics/abs_objects.xml", dir.file("pics/abs")},
        {"-objects=pics/../pics/up", "pics/up_objects.xml", "pics/../pics/up"},
        {"-objects=pics/a\nb\x7f", "pics/a\nb\x7f_objects.xml", "pics/a\\x0Ab\\x7F"},
    };
    for (const Case &c : cases) {
        Start({c.arg});
        app.reset();
        EXPECT_TRUE(fw::FileExists(dir.file(c.output).c_str())) << c.arg;
        std::string log = Log();
        EXPECT_NE(log.find("theParamName = \"-objects\", theParamValue = \"" + c.logged + "\"<BR>"),
                  std::string::npos)
            << c.arg << "\n" << log;
        EXPECT_EQ(log.find('\n'), std::string::npos) << c.arg;
        EXPECT_EQ(log.find('\x7f'), std::string::npos) << c.arg;
    }
}

// The seeding clock is the system's: it agrees with the uptime the system reports.
TEST(Clock, TickCountCountsFromTheSystemStart)
{
    std::string uptime = ReadTextFile("/proc/uptime");
    if (uptime.empty())
        GTEST_SKIP() << "no /proc/uptime";
    uint32_t reported = (uint32_t)(uint64_t)(std::stod(uptime) * 1000.0);
    int32_t apart = (int32_t)(fw::TickCount() - reported);
    EXPECT_GT(apart, -1000);
    EXPECT_LT(apart, 2000);
}

} // namespace
