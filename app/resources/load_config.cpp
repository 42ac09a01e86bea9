// The exe's load configuration, which Windows reads as it loads the exe: the
// one setting in it is where the DLLs that the exe's imports bring in are
// searched for.
//
// The linker keeps it but does not point the PE header's Load Configuration
// directory at it: set_load_config.py does that after the link, from the
// link map that gives its address.

#include <windows.h>

#include <cstddef>

// The load configuration of a 32-bit image up to the fields that Windows 10
// reads for DependentLoadFlags (which MinGW-w64's headers call Reserved1).
// It ends before the table of safe exception handlers: a configuration that
// reaches it says which handlers of the image may run, and one with no table
// there lets none of them; one that ends before it leaves the system's rules
// for an image without a table, as before the exe had a configuration.
struct WexmorLoadConfiguration {
  DWORD Size;
  DWORD TimeDateStamp;
  WORD MajorVersion;
  WORD MinorVersion;
  DWORD GlobalFlagsClear;
  DWORD GlobalFlagsSet;
  DWORD CriticalSectionDefaultTimeout;
  DWORD DeCommitFreeBlockThreshold;
  DWORD DeCommitTotalFreeThreshold;
  DWORD LockPrefixTable;
  DWORD MaximumAllocationSize;
  DWORD VirtualMemoryThreshold;
  DWORD ProcessHeapFlags;
  DWORD ProcessAffinityMask;
  WORD CSDVersion;
  WORD DependentLoadFlags;
  DWORD EditList;
  DWORD SecurityCookie;
};
static_assert(sizeof(WexmorLoadConfiguration) == 64);
static_assert(offsetof(WexmorLoadConfiguration, DependentLoadFlags) == 54);

// The name Windows looks for; i686 gives C names a leading underscore, so
// the linker knows it as __load_config_used.
extern "C" const WexmorLoadConfiguration _load_config_used = {
    .Size = sizeof(WexmorLoadConfiguration),
    .TimeDateStamp = 0,
    .MajorVersion = 0,
    .MinorVersion = 0,
    .GlobalFlagsClear = 0,
    .GlobalFlagsSet = 0,
    .CriticalSectionDefaultTimeout = 0,
    .DeCommitFreeBlockThreshold = 0,
    .DeCommitTotalFreeThreshold = 0,
    .LockPrefixTable = 0,
    .MaximumAllocationSize = 0,
    .VirtualMemoryThreshold = 0,
    .ProcessHeapFlags = 0,
    .ProcessAffinityMask = 0,
    .CSDVersion = 0,
    // The DLLs that the exe's imports load, and theirs, come from the system
    // folder only, never from the exe's own folder, where a download may
    // have put one of the same name (Windows 10 1607 and later).
    .DependentLoadFlags = LOAD_LIBRARY_SEARCH_SYSTEM32,
    .EditList = 0,
    // The runtime sets up its own stack cookie; Windows need not.
    .SecurityCookie = 0,
};
