#include "engine/platform/LoadedLibraries.h"

#include <dlfcn.h>
#include <link.h>

namespace engine {

void LoadedLibraries::KeepAll() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // Opening an already loaded library with RTLD_NODELETE marks it as never unloaded.
        if (info->dlpi_name && info->dlpi_name[0] != '\0')
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace engine
