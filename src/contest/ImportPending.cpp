// Temporary: lets the totaliser link until the import driver lands; the
// driver's own definition replaces this one.
#include "import/ImportDriver.h"

__attribute__((weak)) const char* ConvertForeignLog(const char* path, bool, char*, size_t, CLogFile&)
{
    return path;
}
