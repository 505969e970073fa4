// Player profiles: up to six named players in players.ini, each a section that
// holds the player's saved-game block and a saved-game flag, the current player
// in config.ini, and the player buttons of the player-selection menu.
#pragma once
#include <string>
#include <vector>

class CMenu;

// Most players the list holds.
constexpr int MAX_PLAYERS = 6;

// Size in bytes of the saved-game block the game stores per player.
constexpr int PLAYER_DATA_SIZE = 28844;

// Bytes of the section-name list read from players.ini, each name with its terminator.
constexpr int PLAYER_SECTION_LIST_SIZE = 1000;

// The file of the profiles, in the current directory.
constexpr const char *PLAYERS_FILE = "players.ini";

class CPlayerManager {
public:
    CPlayerManager() = default;

    // Remembers the menu of the player buttons (not owned; may be null) and a copy of
    // the block every new player gets as Data. size in bytes; a null block or a
    // negative size gives an empty block.
    void Init(CMenu *menu, const void *defaultData, int size);

    // Reads the players of players.ini (the first six sections whose names fit the
    // list; a name that does not is skipped whole) and the current player from
    // config.ini, builds the buttons and takes the backup. A section name is taken
    // up to a zero byte it may hold. Returns 1 when at least one player was read;
    // 0 leaves index, buttons and backup alone.
    int LoadPlayers();

    // Number of players in the working list.
    int GetPlayerCount() const;

    // Makes player index current when 0 <= index < count; otherwise does nothing.
    void SetCurrentPlayer(int index);

    // Index of the current player; 0 when there is none.
    int GetCurrentPlayer() const { return current_; }

    // A copy of the current player's name; empty when there is no player.
    std::string GetCurrentPlayerName() const;

    // The name of player index; empty when out of range.
    std::string GetPlayerName(int index) const;

    // 1 when the working list holds a player of exactly that name (case-sensitive).
    int PlayerExists(const char *name) const;

    // Appends a player and makes it current. Returns 0, changing nothing, when the
    // list is full or the name is empty, blank, holds control characters or
    // characters a section name cannot hold, or names the same section as a listed
    // player (section names match ignoring letter case and outer blanks).
    int AddPlayer(const char *name);

    // Removes the current player from the working list when there are at least two.
    void DeletePlayer();

    // Takes the working list and current index as the state to return to.
    void BackupPlayersList();

    // Returns to the list and index of the last load or confirmation.
    void CancelChanges();

    // Writes the working list: removed players' sections are deleted, then new players
    // get the default block; then CurrentPlayer in config.ini; then a new backup.
    // Returns 1 when every write succeeded. A new player whose block could not be
    // written stays in the list and gets it at the next confirmation, unless a saved
    // game of its own has reached the file by then.
    int ConfirmChanges();

    // Replaces the player buttons of the menu with one radio button per player.
    void RebuildPlayerButtons();

    // Reads the current player's Data (size bytes) into buffer. Returns 1 only when the
    // key exists with exactly that size and a matching checksum; 0 with no player.
    int LoadPlayerData(void *buffer, int size) const;

    // Writes the current player's Data. Returns 1 when written; 0 with no player.
    int SavePlayerData(const void *buffer, int size) const;

    // 1 when the current player's IsGameSaved reads back as non-zero, or is there
    // but unreadable (a wrong length, a bad checksum) while the player's Data of
    // the default block's size loads; else 0.
    int IsGameSaved() const;

    // Writes the current player's IsGameSaved. Returns 1 when written; 0 with no player.
    int SetGameSaved(int value) const;

    // Removes the section of that name, with all its keys, from players.ini, and
    // every other section the same player is found under (letter case, a zero
    // byte in the name). Returns 1 when the file no longer holds it.
    int DeletePlayerSection(const char *name) const;

private:
    std::vector<std::string> players_;       // working list, file order then new players
    int current_ = 0;                        // index into players_; 0 when empty
    std::vector<std::string> backupPlayers_; // list at the last load or confirmation
    int backupCurrent_ = 0;                  // index at that moment
    CMenu *menu_ = nullptr;                  // menu of the player buttons, not owned
    std::vector<unsigned char> defaultData_; // Data of every new player
    int defaultDataSize_ = 0;                // bytes of defaultData_
    float buttonStep_ = 0.0f;                // vertical distance between two player buttons
    std::vector<std::string> unstored_;      // listed players whose default block did not land

    bool HasCurrent() const;
    bool SameSectionListed(const std::string &name) const;
};

extern CPlayerManager gPlayerManager;
