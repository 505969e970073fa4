// High scores: ten tables of ten rows in scores.ini, a time in whole seconds per
// row (lower is better), the name entry of a new row, and drawing of a table.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/Input.h"

// Tables in the file; the game uses table 0.
constexpr int SCORE_TABLE_COUNT = 10;

// Rows per table, row 0 the best.
constexpr int SCORE_ROW_COUNT = 10;

// Bytes of a row's name, terminator included.
constexpr int SCORE_NAME_SIZE = 32;

// Characters the player may type into a name.
constexpr int MAX_SCORE_NAME_LENGTH = 16;

// Bytes of one stored row: the name, then the value as 32-bit little-endian.
constexpr int SCORE_ENTRY_BYTES = SCORE_NAME_SIZE + 4;

// Bytes of the whole stored record: every row of every table.
constexpr int SCORE_DATA_SIZE = SCORE_TABLE_COUNT * SCORE_ROW_COUNT * SCORE_ENTRY_BYTES;

// Rows written when scores.ini holds no readable tables.
constexpr int DEFAULT_SCORE_COUNT = 10;

// Colour of the row being named, ARGB.
constexpr uint32_t SCORE_EDIT_COLOUR = 0xFFFF5555u;

// The file of the tables, in the current directory.
constexpr const char *SCORES_FILE = "scores.ini";

// Longest time text a row shows.
constexpr size_t SCORE_TIME_TEXT_SIZE = 2 * 255 + 32;

// Distance between two drawn rows, in row heights.
constexpr float SCORE_ROW_SPACING = 1.25f;

struct ScoreEntry {
    char name[SCORE_NAME_SIZE]; // zero-terminated; bytes after the terminator mean nothing
    int32_t value;              // seconds; 0 is an empty row; compared as unsigned
};

// The texts and colour one drawn row shows.
struct ScoreRowText {
    float y;                           // vertical centre, screen fraction
    int colour;                        // ARGB, or -1 for none
    char rank[12];                     // "1".."10", a language key like any text
    char name[SCORE_NAME_SIZE + 1];    // the name, with the caret while it is typed
    char time[SCORE_TIME_TEXT_SIZE];   // hours and minutes; empty below one minute
};

class CScores {
public:
    CScores();
    virtual ~CScores() = default;

    // Reads every table from scores.ini. Returns 1 on success; 0 when the record is
    // absent, of another length or damaged, and then every table is all zero. A file
    // that is there but holds no readable record logs its fault.
    int Load();

    // Writes every table to scores.ini. Returns 1 when written.
    int Save();

    // Places value (seconds) in the current table. Returns 1 when it entered, 0 when it
    // beat no row and found no empty row (nothing changes). A non-empty name (cut to
    // 31 characters) is saved at once; an empty name starts the name entry on the row.
    int AddScore(int32_t value, const char *name);

    // Name entry from an input record: Escape, Enter and Backspace keys, typed
    // characters (codes below 32 refused). Does nothing while no name is entered.
    void OnKey(fw::MSG message);

    // Makes index 0..9 the current table; a larger index is ignored.
    void SetTable(unsigned index);

    // Empties every table, then saves.
    int Clear();

    // Clears the tables, adds the built-in rows to the current table and saves them
    // in one write. Returns 1 when written.
    int AddDefaultScores();

    // Draws the ten rows of the current table: rank, name and time at the columns
    // xRank, xName and xScore, the first row at y + size * 1.25, one row every
    // size * 1.25 (all screen fractions), in the current font.
    void Draw(float y, float size, float xRank, float xName, float xScore) const;

    // What Draw shows for row (0..9) of the current table, y and size as for Draw.
    // False for a row out of range.
    bool GetRowText(int row, float y, float size, ScoreRowText &out) const;

    // The time text of a row: hours and minutes with the language's words, seconds
    // dropped; empty below one minute. out gets at most size - 1 characters.
    static void FormatTime(int32_t value, char *out, size_t size);

    // Row (0..9) of the current table; null when out of range.
    const ScoreEntry *GetRow(int row) const;

    // The current table, 0..9.
    int GetTable() const { return currentTable_; }

    // True while the player types the name of a new row.
    bool IsNameEntryOn() const { return nameEntry_ != 0; }

    // The row being named, 0..9, or 10 when none.
    int GetEditRow() const { return editRow_; }

private:
    ScoreEntry tables_[SCORE_TABLE_COUNT][SCORE_ROW_COUNT]; // row 0 the best
    int32_t currentTable_;                                   // 0..9
    int32_t nameEntry_;                                      // non-zero while a name is typed
    int32_t editRow_;                                        // row being named; 10 for none

    void ClearTables();
    // AddScore without the save and the name entry: 1 when the value took a row.
    int PlaceScore(int32_t value, const char *name);
};
