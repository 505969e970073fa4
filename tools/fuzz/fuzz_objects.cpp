// Levels\objects.xml: the shape-class table read, looked up by name and by
// index, and every class's images taken for an item.
#include "GameFuzzUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ScratchDir();
    fuzz::FreshLog();
    fuzz::ClearGameCore();
    fuzz::WriteFile("Levels/objects.xml", data, size);
    gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE);
    int n = gGameCore.shapeClassCount;
    for (int i : {-1, 0, n / 2, n - 1, n, MAX_SHAPE_CLASSES - 1, MAX_SHAPE_CLASSES}) {
        ObjectItem item{};
        item.class_index = i;
        gGameCore.GetShapeImage(item);
        gGameCore.RefreshTexture(&item);
        if (i >= 0 && i < n)
            gGameCore.FindShapeClass(gGameCore.shapeClasses[i].name);
    }
    gGameCore.FindShapeClass("");
    return 0;
}
