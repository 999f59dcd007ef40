#include "SetupIni.h"

#include "dos/Module.h"
#include "dos/Profile.h"

namespace {

// All reads share one buffer: 1024 characters and the terminating zero byte.
char g_szIniValue[1025];

}  // namespace

CString GetSetupDirectory()
{
    char path[1024];
    GetModuleFileNameA(nullptr, path, sizeof path);
    CString directory(path);
    const int backslash = directory.ReverseFind('\\');
    return backslash < 0 ? directory : directory.Left(backslash + 1);
}

CString GetSetupIniString(const char* section, const char* key, const char* def)
{
    const CString file = GetSetupDirectory() + "SETUP.INI";
    const DWORD count = GetPrivateProfileStringA(section, key, def, g_szIniValue, sizeof g_szIniValue, file);
    return count > 0 ? CString(g_szIniValue) : CString();
}
