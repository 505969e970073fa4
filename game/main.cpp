#include "engine/Log.h"

int main(int, char **)
{
    WriteLog("*** SESSION STARTED ***", LOG_NEW_FILE | LOG_FRAME);
    WriteLog("*** Session finished ***", LOG_FRAME);
    return 0;
}
