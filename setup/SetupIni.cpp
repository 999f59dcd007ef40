#include "SetupIni.h"

#include "dos/Module.h"
#include "dos/Profile.h"

namespace {

// All reads share one buffer: 1024 characters and the terminating zero byte.
char g_szIniValue[1025];

}  // namespace

CString GetSetupDirectory()
{
    return winlite::dos::GetModuleDirectory(1024);
}

CString GetSetupIniString(const char* section, const char* key, const char* def)
{
    const CString directory = GetSetupDirectory();
    if (directory.IsEmpty())
        return CString();  // "SETUP.INI" alone would be looked for in the current directory
    const CString file = directory + "SETUP.INI";
    const DWORD count = GetPrivateProfileStringA(section, key, def, g_szIniValue, sizeof g_szIniValue, file);
    return count > 0 ? CString(g_szIniValue) : CString();
}
