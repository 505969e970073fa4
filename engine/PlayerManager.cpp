#include "engine/PlayerManager.h"

#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Settings.h"
#include "platform/Ini.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

const char kDataKey[] = "Data";
const char kSavedKey[] = "IsGameSaved";
const char kPlayersSection[] = "PLAYERS";
const char kCurrentKey[] = "CurrentPlayer";
const char kButtonFamily[] = "btnPlayerN";
const char kTemplateButton[] = "btnPlayerTemplate";
const char kButtonInterval[] = "txtPlayerBtnInterval";
const char kRadioGroup[] = "groupPlayers";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
}

// Section names compare as the INI layer compares them: ASCII letters folded.
bool SameIgnoringCase(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}

bool HasControlChar(const char *s)
{
    for (; *s; ++s) {
        unsigned char c = (unsigned char)*s;
        if (c < 32 || c == 127)
            return true;
    }
    return false;
}

bool Contains(const std::vector<std::string> &list, const std::string &name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::string PlayersPath()
{
    return CurrentDirFile(PLAYERS_FILE);
}

// The players.ini section a player name is stored under: the name up to a zero
// byte (all the INI layer can be given), without the outer blanks that the file
// format drops from section names.
std::string SectionName(const std::string &name)
{
    size_t b = 0, e = strnlen(name.c_str(), name.size());
    while (b < e && IsBlank(name[b]))
        ++b;
    while (e > b && IsBlank(name[e - 1]))
        --e;
    return name.substr(b, e - b);
}

// The section names of the file that stand for the player of that section, each up
// to its zero byte as the INI layer is given it.
std::vector<std::string> SpellingsInFile(const std::string &path, const std::string &section)
{
    std::vector<std::string> out;
    for (const std::string &raw : fw::GetPrivateProfileSectionNames(path.c_str())) {
        if (SameIgnoringCase(SectionName(raw), section))
            out.push_back(std::string(raw.c_str()));
    }
    return out;
}

} // namespace

void CPlayerManager::Init(CMenu *menu, const void *defaultData, int size)
{
    menu_ = menu;
    defaultData_.clear();
    if (defaultData && size > 0) {
        const unsigned char *bytes = static_cast<const unsigned char *>(defaultData);
        defaultData_.assign(bytes, bytes + size);
    }
    defaultDataSize_ = (int)defaultData_.size();
}

int CPlayerManager::LoadPlayers()
{
    players_.clear();
    std::string path = PlayersPath();
    std::vector<std::string> sections = fw::GetPrivateProfileSectionNames(path.c_str());
    // The list is read into a buffer of fixed size: a name that does not fit is left
    // out whole (cut, it would name another section) and the names after it still count.
    size_t used = 1;
    for (const std::string &raw : sections) {
        if ((int)players_.size() >= MAX_PLAYERS)
            break;
        if (used + raw.size() + 1 > (size_t)PLAYER_SECTION_LIST_SIZE) {
            WriteLogf(0, "CPlayerManager::LoadPlayers(): WARNING: a section name of %zu bytes "
                         "does not fit the list of %d, skipped",
                      raw.size(), PLAYER_SECTION_LIST_SIZE);
            continue;
        }
        used += raw.size() + 1;
        // The player is the section as it is found again: the form every later call uses.
        std::string name = SectionName(raw);
        if (!fw::IsValidIniSection(name.c_str()))
            continue;
        // Two sections that differ only in letter case are one section to the INI layer.
        if (SameSectionListed(name)) {
            WriteLogf(0, "CPlayerManager::LoadPlayers(): WARNING: section '%s' repeats a player",
                      name.c_str());
            continue;
        }
        players_.push_back(name);
    }
    if (players_.empty())
        return 0;

    unstored_.clear();
    current_ = 0;
    char value[SETTING_BUFFER_SIZE];
    if (ReadSetting(kPlayersSection, kCurrentKey, value, sizeof value)) {
        int index = ParseInt(value);
        if (index >= 0 && index < (int)players_.size())
            current_ = index;
    }
    RebuildPlayerButtons();
    BackupPlayersList();
    return 1;
}

int CPlayerManager::GetPlayerCount() const
{
    return (int)players_.size();
}

void CPlayerManager::SetCurrentPlayer(int index)
{
    if (index >= 0 && index < (int)players_.size())
        current_ = index;
}

std::string CPlayerManager::GetCurrentPlayerName() const
{
    return HasCurrent() ? players_[(size_t)current_] : std::string();
}

std::string CPlayerManager::GetPlayerName(int index) const
{
    if (index < 0 || index >= (int)players_.size())
        return std::string();
    return players_[(size_t)index];
}

int CPlayerManager::PlayerExists(const char *name) const
{
    return (name && Contains(players_, name)) ? 1 : 0;
}

int CPlayerManager::AddPlayer(const char *name)
{
    if ((int)players_.size() >= MAX_PLAYERS || !name || !*name)
        return 0;
    std::string section = SectionName(name);
    if (section.empty())
        return 0;
    if (PlayerExists(name))
        return 0;
    // The name becomes a section of players.ini: it must be one the file can hold.
    if (HasControlChar(name) || !fw::IsValidIniSection(section.c_str()))
        return 0;
    if (SameSectionListed(section))
        return 0;
    players_.push_back(name);
    current_ = (int)players_.size() - 1;
    RebuildPlayerButtons();
    return 1;
}

void CPlayerManager::DeletePlayer()
{
    if (players_.size() < 2)
        return;
    if (HasCurrent())
        players_.erase(players_.begin() + current_);
    current_ = 0;
    RebuildPlayerButtons();
}

void CPlayerManager::BackupPlayersList()
{
    WriteLog("CPlayerManager::BackupPlayersList()");
    backupPlayers_ = players_;
    backupCurrent_ = current_;
}

void CPlayerManager::CancelChanges()
{
    WriteLog("CPlayerManager::CancelChanges()");
    players_ = backupPlayers_;
    current_ = backupCurrent_;
    RebuildPlayerButtons();
}

int CPlayerManager::ConfirmChanges()
{
    WriteLog("CPlayerManager::ConfirmChanges()");
    int ok = 1;
    // Removed sections go first: a new player whose name differs from a removed one
    // only in letter case lands in the same section and must keep its fresh block.
    for (const std::string &name : backupPlayers_) {
        if (!Contains(players_, name) && !DeletePlayerSection(name.c_str()))
            ok = 0;
    }
    int remembered = current_;
    std::string path = PlayersPath();
    std::vector<std::string> unstored;
    for (size_t i = 0; i < players_.size(); ++i) {
        const std::string &name = players_[i];
        std::string section = SectionName(name);
        if (Contains(backupPlayers_, name)) {
            if (!Contains(unstored_, name))
                continue;
            // A block that failed earlier is written now, never over a game saved since.
            bool saved = false;
            fw::GetPrivateProfileValue(section.c_str(), kDataKey, "", path.c_str(), &saved);
            if (saved)
                continue;
        }
        current_ = (int)i;
        if (!SavePlayerData(defaultData_.data(), defaultDataSize_)) {
            // The player stays current, so its games are still stored under its own name.
            unstored.push_back(name);
            ok = 0;
            continue;
        }
        // A stale section of that name must not lend the new player its saved-game flag.
        if (!fw::WritePrivateProfileString(section.c_str(), kSavedKey, nullptr, path.c_str())) {
            WriteLogf(0, "CPlayerManager::ConfirmChanges(): FAILED to clear '%s' of player '%s'",
                      kSavedKey, name.c_str());
            ok = 0;
        }
    }
    unstored_ = unstored;
    current_ = remembered;

    char value[32];
    snprintf(value, sizeof value, "%d", current_);
    if (!WriteSetting(kPlayersSection, kCurrentKey, value)) {
        WriteLog("CPlayerManager::ConfirmChanges(): FAILED to write 'config.ini'");
        ok = 0;
    }
    BackupPlayersList();
    return ok;
}

void CPlayerManager::RebuildPlayerButtons()
{
    if (!menu_)
        return;
    // Each removal takes one button, so the loop ends within the table size.
    for (int i = 0; i <= MAX_MENU_BUTTONS && menu_->RemoveButton(kButtonFamily); ++i) {
    }
    MenuButton templ;
    if (!menu_->GetButton(kTemplateButton, templ)) {
        WriteLogf(0, "CPlayerManager::RebuildPlayerButtons(): WARNING: no '%s' in the menu",
                  kTemplateButton);
        return;
    }
    for (size_t i = 0; i < players_.size(); ++i) {
        buttonStep_ = menu_->GetTextSize(kButtonInterval);
        MenuButton button = templ;
        snprintf(button.name, sizeof button.name, "%s%d", kButtonFamily, (int)i);
        CopyText(button.radioGroup, sizeof button.radioGroup, kRadioGroup);
        // The label shows the name as typed, cut to what the label holds.
        CopyText(button.text, sizeof button.text, players_[i].c_str());
        button.translateText = 0;
        CopyText(button.stretch, sizeof button.stretch, "no");
        button.yc = templ.yc + (float)i * buttonStep_;
        snprintf(button.action, sizeof button.action, "procPlayerN%d", (int)i);
        button.hover = 0;
        button.checked = 0;
        button.visible = 1;
        if (!menu_->AddButton(button)) {
            WriteLog("CPlayerManager::RebuildPlayerButtons(): WARNING: Too many buttons in menu");
            break;
        }
    }
    if (!HasCurrent())
        return;
    char name[MENU_NAME_SIZE];
    snprintf(name, sizeof name, "%s%d", kButtonFamily, current_);
    menu_->SetButtonChecked(name, 1);
}

int CPlayerManager::LoadPlayerData(void *buffer, int size) const
{
    if (!HasCurrent() || !buffer || size < 0)
        return 0;
    std::string section = SectionName(players_[(size_t)current_]);
    return ReadProfileStruct(section.c_str(), kDataKey, buffer, (unsigned)size, PLAYERS_FILE);
}

int CPlayerManager::SavePlayerData(const void *buffer, int size) const
{
    if (!HasCurrent() || size < 0 || (!buffer && size > 0))
        return 0;
    // An empty block still needs a valid address for the record writer.
    static const unsigned char kNothing = 0;
    const void *bytes = size > 0 ? buffer : &kNothing;
    const std::string &name = players_[(size_t)current_];
    std::string section = SectionName(name);
    if (!WriteProfileStruct(section.c_str(), kDataKey, bytes, (unsigned)size, PLAYERS_FILE)) {
        WriteLogf(0, "CPlayerManager::SavePlayerData(): FAILED for player '%s'", name.c_str());
        return 0;
    }
    return 1;
}

int CPlayerManager::IsGameSaved() const
{
    if (!HasCurrent())
        return 0;
    unsigned char bytes[4];
    std::string section = SectionName(players_[(size_t)current_]);
    if (!ReadProfileStruct(section.c_str(), kSavedKey, bytes, sizeof bytes, PLAYERS_FILE)) {
        // Only a save writes the flag: a damaged one with a Data that loads still
        // marks a game to continue, which a new game must never overwrite.
        bool present = false;
        fw::GetPrivateProfileValue(section.c_str(), kSavedKey, "", CurrentDirFile(PLAYERS_FILE).c_str(),
                                   &present);
        std::vector<unsigned char> data((size_t)defaultDataSize_);
        return present && LoadPlayerData(data.data(), defaultDataSize_) ? 1 : 0;
    }
    uint32_t value = (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 |
                     (uint32_t)bytes[3] << 24;
    return value != 0 ? 1 : 0;
}

int CPlayerManager::SetGameSaved(int value) const
{
    if (!HasCurrent())
        return 0;
    uint32_t v = (uint32_t)value;
    unsigned char bytes[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16),
                              (unsigned char)(v >> 24)};
    const std::string &name = players_[(size_t)current_];
    std::string section = SectionName(name);
    if (!WriteProfileStruct(section.c_str(), kSavedKey, bytes, sizeof bytes, PLAYERS_FILE)) {
        WriteLogf(0, "CPlayerManager::SetGameSaved(): FAILED for player '%s'", name.c_str());
        return 0;
    }
    return 1;
}

int CPlayerManager::DeletePlayerSection(const char *name) const
{
    if (!name)
        return 0;
    std::string section = SectionName(name);
    std::string path = PlayersPath();
    // Every section the player is found under goes, each named as the file spells it,
    // so that none of them brings the player back at the next start.
    std::vector<std::string> spellings = SpellingsInFile(path, section);
    if (spellings.empty())
        spellings.push_back(section);
    int ok = 1;
    for (const std::string &spelling : spellings) {
        if (!fw::WritePrivateProfileString(spelling.c_str(), nullptr, nullptr, path.c_str()))
            ok = 0;
    }
    if (ok && !SpellingsInFile(path, section).empty())
        ok = 0;
    if (!ok)
        WriteLogf(0, "CPlayerManager::DeletePlayerSection(): FAILED for player '%s'", name);
    return ok;
}

bool CPlayerManager::HasCurrent() const
{
    return current_ >= 0 && current_ < (int)players_.size();
}

bool CPlayerManager::SameSectionListed(const std::string &name) const
{
    std::string section = SectionName(name);
    for (const std::string &p : players_) {
        if (SameIgnoringCase(SectionName(p), section))
            return true;
    }
    return false;
}
