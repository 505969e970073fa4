/*
 * Turns an XML timeline into a fixed table of entries and later queues one timed effect per entry
 * of a known type in the global effect manager. Load packs accepted entries from the front of the
 * table and sets the count last; Play and the accessors trust only slots below that count. Playing
 * changes nothing in the clip, so one load can serve several plays, and textures are looked up at
 * play time.
 */
#include "engine/Clip.h"

#include "engine/EffectManager.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "engine/Xml.h"

#include <cmath>
#include <cstring>

namespace {

// Reads the attributes of one ImageEffect element into a cleared entry. False
// when the image name does not fit: a cut name could open another file.
bool ReadEntry(const tinyxml2::XMLElement *el, ImageEffect &e)
{
    memset(&e, 0, sizeof(e));
    CopyAttribute(e.type, sizeof(e.type), el->Attribute("type"));
    AttributeToFloat(e.xc, el->Attribute("xc"));
    AttributeToFloat(e.yc, el->Attribute("yc"));
    AttributeToFloat(e.xc2, el->Attribute("xc2"));
    AttributeToFloat(e.yc2, el->Attribute("yc2"));
    const char *img = el->Attribute("img");
    // The terminator needs a byte too: 79 characters fit, 80 are refused.
    if (img && strlen(img) >= sizeof(e.img))
        return false;
    CopyAttribute(e.img, sizeof(e.img), img);
    AttributeToFloat(e.startTime, el->Attribute("startTime"));
    AttributeToFloat(e.showTime, el->Attribute("showTime"));
    AttributeToFloat(e.delayTime, el->Attribute("delayTime"));
    AttributeToFloat(e.hideTime, el->Attribute("hideTime"));
    return true;
}

} // namespace

CClip::CClip() : count_(0)
{
    memset(entries_, 0, sizeof(entries_));
}

bool CClip::Load(const char *path)
{
    if (!path)
        path = "";
    XmlDocument doc;
    if (!LoadXmlFile(doc, path)) {
        WriteLogf(0, "Loading XML clip:  '%s' ... FAILED", path);
        return false;
    }

    const tinyxml2::XMLElement *clip = doc.FirstChildElement("Clip");
    if (!clip) {
        count_ = 0;
        WriteLogf(0, "Loading XML clip:  '%s' ... FAILED", path);
        return false;
    }

    int read = 0;
    for (const tinyxml2::XMLElement *el = clip->FirstChildElement("ImageEffect"); el;
         el = el->NextSiblingElement("ImageEffect")) {
        // The index advances only for accepted entries, so the next element reuses a rejected slot
        // and the table stays without gaps.
        ImageEffect &e = entries_[read];
        if (!ReadEntry(el, e)) {
            WriteLogf(0, "WARNING: Image name too long in clip - %s", path);
            memset(&e, 0, sizeof(e));
            continue;
        }
        // The effect table would never end an effect of no positive length, and
        // the game waits for that table to empty.
        float total = e.showTime + e.delayTime + e.hideTime;
        // The negated comparison also catches NaN. Only the sum counts: times of 1, -0.5 and 0
        // pass with 0.5.
        if (!(total > 0.0f) || !std::isfinite(total) || !std::isfinite(e.startTime)) {
            WriteLogf(0, "WARNING: Effect without a positive time in clip - %s", path);
            memset(&e, 0, sizeof(e));
            continue;
        }
        ++read;
        if (read >= MAX_CLIP_EFFECTS) {
            WriteLogf(0, "%s%d", "WARNING: Too many effect in clip - ", MAX_CLIP_EFFECTS);
            break;
        }
    }
    // A Clip element without usable entries still loads, with a count of 0.
    count_ = read;
    WriteLogf(0, "Loading XML clip:  '%s' ... OK", path);
    return true;
}

void CClip::Play()
{
    // Start times are delays from now, so entries need no time order; file order decides which is
    // drawn on top.
    for (int i = 0; i < count_; ++i) {
        const ImageEffect &e = entries_[i];
        if (strcmp(e.type, CLIP_FADE) == 0) {
            gEffectManager.AddFadeEffect(EFFECT_LAYER_LOWER, e.startTime, e.showTime, e.delayTime,
                                         e.hideTime, e.xc, e.yc, "", 0,
                                         gSpriteManager.GetTexture(e.img));
        } else if (strcmp(e.type, CLIP_ZOOM) == 0) {
            gEffectManager.AddZoomFadeEffect(EFFECT_LAYER_LOWER, e.startTime, e.showTime,
                                             e.delayTime, e.hideTime, e.xc, e.yc, "",
                                             gSpriteManager.GetTexture(e.img));
        } else if (strcmp(e.type, CLIP_MOVE) == 0) {
            // Scales of 1 keep the image's natural size, and the final 0 turns the spark trail
            // off. With times 1, 2 and 1 the image travels for the first quarter, holds at the
            // target, then fades.
            gEffectManager.AddMoveEffect(EFFECT_LAYER_LOWER, e.startTime, e.showTime, e.delayTime,
                                         e.hideTime, e.xc, e.yc, e.xc2, e.yc2, 1.0f, 1.0f,
                                         gSpriteManager.GetTexture(e.img), 0);
        }
    }
}

int CClip::GetCount() const
{
    return count_;
}

const ImageEffect *CClip::GetEntry(int index) const
{
    if (index < 0 || index >= count_)
        return nullptr;
    // Points into the clip's own table, so a later Load can overwrite what the caller sees.
    return &entries_[index];
}
