#include "engine/Scores.h"

#include "engine/FontManager.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Ini.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kSection[] = "HIGH SCORES";
const char kKey[] = "Data";

// The built-in rows, added in this order: each goes above the one before.
struct DefaultRow {
    const char *name;
    int32_t value;
};
const DefaultRow kDefaultRows[DEFAULT_SCORE_COUNT] = {
    {"Mira", 34380},  {"Tobias", 33120}, {"Elsa", 31020}, {"Jonah", 28680},
    {"Ines", 27780},  {"Pavel", 26040},  {"Noor", 22860}, {"Wendel", 20760},
    {"Freya", 17760}, {"Quentin", 13200},
};

void PutInt32(unsigned char *p, int32_t value)
{
    uint32_t v = (uint32_t)value;
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}

int32_t GetInt32(const unsigned char *p)
{
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 |
                     (uint32_t)p[3] << 24);
}

// The value of a hexadecimal digit of either case, or -1.
int HexValue(char c)
{
    if (!isxdigit((unsigned char)c))
        return -1;
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// Why the record of a scores.ini that is there did not read, into out.
void DescribeDamage(const std::string &path, char *out, size_t size)
{
    // Asked of the INI layer, which reads no more than an INI file may hold.
    std::string fault = fw::GetIniReadFault(path.c_str());
    if (!fault.empty()) {
        snprintf(out, size, "%s", fault.c_str());
        return;
    }
    bool found = false;
    std::string text = fw::GetPrivateProfileValue(kSection, kKey, "", path.c_str(), &found);
    const size_t want = (size_t)SCORE_DATA_SIZE * 2 + 2;
    if (!found) {
        snprintf(out, size, "no '%s' in [%s]", kKey, kSection);
        return;
    }
    if (text.size() != want) {
        snprintf(out, size, "%zu characters where %zu belong", text.size(), want);
        return;
    }
    unsigned sum = 0;
    for (size_t i = 0; i < want; i += 2) {
        int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) {
            snprintf(out, size, "no hexadecimal digit at character %zu", hi < 0 ? i + 1 : i + 2);
            return;
        }
        unsigned byte = (unsigned)(hi * 16 + lo);
        if (i + 2 == want) {
            if (byte != (sum & 0xFF))
                snprintf(out, size, "checksum %02X where the bytes add up to %02X", byte, sum & 0xFF);
            else
                snprintf(out, size, "unreadable");
            return;
        }
        sum += byte;
    }
}

} // namespace

CScores::CScores() : currentTable_(0), nameEntry_(0), editRow_(SCORE_ROW_COUNT)
{
    ClearTables();
}

void CScores::ClearTables()
{
    memset(tables_, 0, sizeof tables_);
}

int CScores::Load()
{
    unsigned char data[SCORE_DATA_SIZE];
    if (!ReadProfileStruct(kSection, kKey, data, sizeof data, SCORES_FILE)) {
        // No file is a first start; a file that is there and does not read is damaged.
        std::string path = CurrentDirFile(SCORES_FILE);
        if (fw::FileExists(path.c_str())) {
            char why[96];
            DescribeDamage(path, why, sizeof why);
            WriteLogf(0, "CScores::Load(): WARNING: damaged table in '%s': %s", SCORES_FILE, why);
        }
        ClearTables();
        return 0;
    }
    const unsigned char *p = data;
    for (auto &table : tables_) {
        for (ScoreEntry &row : table) {
            memcpy(row.name, p, SCORE_NAME_SIZE);
            // A damaged or foreign file may fill the name: it is cut to fit.
            row.name[SCORE_NAME_SIZE - 1] = 0;
            row.value = GetInt32(p + SCORE_NAME_SIZE);
            p += SCORE_ENTRY_BYTES;
        }
    }
    return 1;
}

int CScores::Save()
{
    unsigned char data[SCORE_DATA_SIZE];
    unsigned char *p = data;
    for (const auto &table : tables_) {
        for (const ScoreEntry &row : table) {
            memcpy(p, row.name, SCORE_NAME_SIZE);
            PutInt32(p + SCORE_NAME_SIZE, row.value);
            p += SCORE_ENTRY_BYTES;
        }
    }
    if (!WriteProfileStruct(kSection, kKey, data, sizeof data, SCORES_FILE)) {
        WriteLog("CScores::Save(): FAILED to write 'scores.ini'");
        return 0;
    }
    return 1;
}

int CScores::AddScore(int32_t value, const char *name)
{
    if (!PlaceScore(value, name))
        return 0;
    if (name && *name) {
        nameEntry_ = 0;
        Save();
    } else {
        nameEntry_ = 1;
    }
    return 1;
}

int CScores::PlaceScore(int32_t value, const char *name)
{
    ScoreEntry *table = tables_[currentTable_];
    // The top-most row that is empty or worse takes the value; an equal value goes below.
    int row = SCORE_ROW_COUNT;
    for (int r = SCORE_ROW_COUNT - 1; r >= 0; --r) {
        if (table[r].value == 0 || (uint32_t)table[r].value > (uint32_t)value)
            row = r;
    }
    // Refused: an open name entry keeps its row, so its keys never write past the table.
    if (row == SCORE_ROW_COUNT)
        return 0;
    editRow_ = row;
    for (int r = SCORE_ROW_COUNT - 2; r >= row; --r)
        table[r + 1] = table[r];
    CopyText(table[row].name, sizeof table[row].name, name);
    table[row].value = value;
    return 1;
}

void CScores::OnKey(fw::MSG message)
{
    if (!nameEntry_ || editRow_ < 0 || editRow_ >= SCORE_ROW_COUNT)
        return;
    char *name = tables_[currentTable_][editRow_].name;
    size_t length = strnlen(name, SCORE_NAME_SIZE - 1);
    int code = fw::LowByte(message.wParam);
    if (message.message == fw::WM_KEYDOWN) {
        if (code == fw::VK_ESCAPE) {
            nameEntry_ = 0;
            Load();
        } else if (code == fw::VK_RETURN) {
            if (length > 0) {
                nameEntry_ = 0;
                Save();
            }
        } else if (code == fw::VK_BACK) {
            if (length > 0)
                name[length - 1] = 0;
        }
    } else if (message.message == fw::WM_CHAR) {
        // Control codes (Enter, Escape, Backspace typed as characters) are no part of a name.
        if (code < 32)
            return;
        if (length < (size_t)MAX_SCORE_NAME_LENGTH) {
            name[length] = (char)code;
            name[length + 1] = 0;
        }
    }
}

void CScores::SetTable(unsigned index)
{
    if (index < (unsigned)SCORE_TABLE_COUNT)
        currentTable_ = (int32_t)index;
}

int CScores::Clear()
{
    ClearTables();
    return Save();
}

int CScores::AddDefaultScores()
{
    // One write of the whole table: a run cut short leaves no table or all of it.
    ClearTables();
    for (const DefaultRow &row : kDefaultRows)
        PlaceScore(row.value, row.name);
    nameEntry_ = 0;
    return Save();
}

void CScores::FormatTime(int32_t value, char *out, size_t size)
{
    if (!out || size == 0)
        return;
    int hours = value / 3600;
    int minutes = (value % 3600) / 60;
    if (hours == 0 && minutes == 0) {
        out[0] = 0;
        return;
    }
    // Each lookup overwrites the shared text buffer: the first is copied before the second.
    char hoursText[SETTING_BUFFER_SIZE];
    CopyText(hoursText, sizeof hoursText, GetLanguageText("hours"));
    const char *minutesText = GetLanguageText("minutes");
    snprintf(out, size, "%d%s %d%s", hours, hoursText, minutes, minutesText);
}

const ScoreEntry *CScores::GetRow(int row) const
{
    if (row < 0 || row >= SCORE_ROW_COUNT)
        return nullptr;
    return &tables_[currentTable_][row];
}

bool CScores::GetRowText(int row, float y, float size, ScoreRowText &out) const
{
    if (row < 0 || row >= SCORE_ROW_COUNT)
        return false;
    const ScoreEntry &entry = tables_[currentTable_][row];
    bool editing = nameEntry_ && row == editRow_;
    out.y = y + (float)(row + 1) * size * SCORE_ROW_SPACING;
    out.colour = editing ? (int)SCORE_EDIT_COLOUR : -1;
    snprintf(out.rank, sizeof out.rank, "%d", row + 1);
    CopyText(out.name, sizeof out.name, entry.name);
    if (editing) {
        // The caret blinks once a second: shown in the first half, blank in the second.
        long halfSeconds = (long)(fw::TimeGetTime() * 0.001 * 2.0);
        size_t n = strlen(out.name);
        out.name[n] = (halfSeconds % 2 == 0) ? '_' : ' ';
        out.name[n + 1] = 0;
    }
    FormatTime(entry.value, out.time, sizeof out.time);
    return true;
}

void CScores::Draw(float y, float size, float xRank, float xName, float xScore) const
{
    // The bitmap fonts once loading has selected them; the grid font before.
    bool bitmap = gSpriteManager.menuTextFlag != 0;
    auto draw = [bitmap, size](float x, float rowY, int colour, int flags, const char *text) {
        if (bitmap)
            gFontManager.DrawText(x, rowY, size, colour, flags, text);
        else
            gSpriteManager.DrawSymbolText(x, rowY, size, colour, flags, text);
    };
    for (int r = 0; r < SCORE_ROW_COUNT; ++r) {
        ScoreRowText row;
        GetRowText(r, y, size, row);
        draw(xRank, row.y, row.colour, TEXT_NATURAL_SIZE, row.rank);
        draw(xName, row.y, row.colour, TEXT_NATURAL_SIZE | TEXT_LITERAL, row.name);
        draw(xScore, row.y, row.colour, TEXT_NATURAL_SIZE, row.time);
    }
}
