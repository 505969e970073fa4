// Clips: a short timeline of image effects read from an XML file and handed to
// the effect table in one go. Depends on the effect and sprite managers, the
// attribute helpers and the log.
#pragma once
#include <cstddef>

// Entries a clip holds; a file with more is cut there with a warning.
constexpr int MAX_CLIP_EFFECTS = 20;
// Size of an entry's type buffer (at most 39 characters).
constexpr size_t CLIP_TYPE_SIZE = 40;
// Size of an entry's image-name buffer (at most 79 characters).
constexpr size_t CLIP_IMAGE_SIZE = 80;

// The three entry types.
constexpr const char *CLIP_FADE = "fadein-fadeout";
constexpr const char *CLIP_ZOOM = "zoomin-fadeout";
constexpr const char *CLIP_MOVE = "move";

// One entry, read from an ImageEffect element. Positions are screen fractions,
// times seconds.
struct ImageEffect {
    char type[CLIP_TYPE_SIZE];
    float xc;              // centre x ("move": starting point)
    float yc;
    float xc2;             // "move": target
    float yc2;
    char img[CLIP_IMAGE_SIZE]; // texture name, relative to the current directory
    float startTime;       // from Play until the effect starts
    float showTime;        // fading in, zooming in or travelling
    float delayTime;       // holding
    float hideTime;        // fading out
};

class CClip {
public:
    // An empty clip: no entries, every field cleared.
    CClip();

    // Reads the ImageEffect entries of the first Clip element of the XML file at
    // path (at most MAX_CLIP_EFFECTS; entries whose three times do not add up to
    // a positive number are skipped with a warning). Returns false, logging
    // FAILED, when the file cannot be read (the clip is unchanged) or holds no
    // Clip element (the clip becomes empty).
    bool Load(const char *path);

    // Adds one effect per entry to gEffectManager on layer 1, each starting its
    // startTime after now; entries of an unknown type add nothing.
    void Play();

    // Number of entries read.
    int GetCount() const;
    // Entry index, or null when there is none.
    const ImageEffect *GetEntry(int index) const;

private:
    ImageEffect entries_[MAX_CLIP_EFFECTS];
    int count_;
};
