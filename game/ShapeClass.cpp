// The shape-class table of CGameCore: reading Levels\objects.xml, lookups by
// name and index, and the -objects generator for content authors.
#include "game/GameCore.h"

#include "engine/Log.h"
#include "engine/SpriteManager.h"
#include "engine/Settings.h"
#include "game/XmlFile.h"
#include "platform/Files.h"

#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Regular files of folder whose names start with namePrefix and end in ".png",
// letter case ignored in both, in the listing's sorted order.
std::vector<std::string> FindPngImages(const std::string &folder, const std::string &namePrefix)
{
    std::vector<std::string> names;
    std::string listed = folder.empty() ? std::string(".") : folder;
    for (const fw::DirEntry &e : fw::ListFolder(listed.c_str())) {
        const std::string &n = e.name;
        if (!e.isRegularFile || n.size() < 4 || n.size() < namePrefix.size())
            continue;
        if (strncasecmp(n.c_str(), namePrefix.c_str(), namePrefix.size()) != 0)
            continue;
        if (strcasecmp(n.c_str() + n.size() - 4, ".png") != 0)
            continue;
        names.push_back(n);
    }
    return names;
}

} // namespace

int CGameCore::ParseShapeClasses(const char *path)
{
    XmlDocument doc;
    const tinyxml2::XMLElement *list = nullptr;
    if (LoadXmlFile(doc, path))
        list = doc.FirstChildElement("ObjectClassList");
    if (!list) {
        WriteLogf(0, "%s%s",
                  "CGameCore::ParseShapeClasses(): WARNING('Fatal error, cannot load XML: ",
                  path ? path : "");
        return 0;
    }
    int i = 0;
    for (const tinyxml2::XMLElement *e = list->FirstChildElement("ShapeClass"); e;
         e = e->NextSiblingElement("ShapeClass")) {
        // An absent attribute leaves the field empty, also over an earlier read.
        ShapeClass &c = shapeClasses[i];
        memset(&c, 0, sizeof c);
        CopyAttribute(c.name, sizeof c.name, e->Attribute("name"));
        CopyAttribute(c.text, sizeof c.text, e->Attribute("text"));
        CopyAttribute(c.image, sizeof c.image, e->Attribute("image"));
        CopyAttribute(c.icon, sizeof c.icon, e->Attribute("icon"));
        ++i;
        if (i == MAX_SHAPE_CLASSES) {
            WriteLogf(0, "%s%d", "CGameCore::ParseShapeClasses(): too many object classes = ", i);
            break;
        }
    }
    shapeClassCount = i;
    return 1;
}

int CGameCore::FindShapeClass(const char *name) const
{
    if (!name)
        return -1;
    for (int i = 0; i < shapeClassCount; ++i) {
        if (strcmp(shapeClasses[i].name, name) == 0)
            return i;
    }
    return -1;
}

const char *CGameCore::GetShapeImage(ObjectItem item) const
{
    if (item.class_index < 0 || item.class_index >= shapeClassCount)
        return "";
    return shapeClasses[item.class_index].image;
}

void CGameCore::RefreshTexture(ObjectItem *item)
{
    if (!item)
        return;
    // Images left from an earlier use of the record must not stand for this class.
    item->iconImage = nullptr;
    item->sceneImage = nullptr;
    if (item->class_index < 0 || item->class_index >= shapeClassCount) {
        WriteLogf(0, "%s%d", "CGameCore::RefreshTexture(): WARNING: class_index is invalid - ",
                  item->class_index);
        return;
    }
    const ShapeClass &c = shapeClasses[item->class_index];
    if (c.icon[0])
        item->iconImage = gSpriteManager.GetTexture(c.icon);
    if (c.image[0])
        item->sceneImage = gSpriteManager.GetTexture(c.image);
}

int CGameCore::GenerateObjectsXml(const char *prefix)
{
    // The prefix is the author's own: any folder the file system reaches is listed.
    std::string p = prefix ? prefix : "";
    size_t cut = p.size();
    while (cut > 0 && !IsSeparator(p[cut - 1]))
        --cut;
    std::string folder = p.substr(0, cut);
    std::string namePrefix = p.substr(cut);

    XmlDocument doc;
    for (const std::string &file : FindPngImages(folder, namePrefix)) {
        std::string className = file.substr(0, file.size() - 4);
        std::string imagePath = folder + file;
        tinyxml2::XMLElement *e = doc.NewElement("ShapeClass");
        e->SetAttribute("name", className.c_str());
        e->SetAttribute("text", className.c_str());
        e->SetAttribute("image", imagePath.c_str());
        e->SetAttribute("icon", imagePath.c_str());
        doc.InsertEndChild(e);
    }
    std::string output = p + "_objects.xml";
    if (!fw::WriteFileAtomic(output.c_str(), PrintXml(doc))) {
        WriteLogf(0, "CGameCore::GenerateObjectsXml(): WARNING(Cannot write '%s')", output.c_str());
        return 0;
    }
    return 1;
}
