# Warnings and sanitizers shared by every target of the project.
add_library(pizzeria_options INTERFACE)
target_compile_options(pizzeria_options INTERFACE -Wall -Wextra -Wshadow -Woverloaded-virtual)
if(PIZZERIA_WERROR)
  target_compile_options(pizzeria_options INTERFACE -Werror)
endif()
if(PIZZERIA_SANITIZE)
  target_compile_options(pizzeria_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(pizzeria_options INTERFACE -fsanitize=address,undefined)
  if(PIZZERIA_FUZZ)
    # clang's function-type check cannot build some of our files together with the
    # fuzzer's coverage ("cannot represent a difference across sections").
    target_compile_options(pizzeria_options INTERFACE -fno-sanitize=function)
  endif()
endif()
# lld links in a third of the time the default linker takes (and links are never cached).
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld PIZZERIA_HAVE_LLD)
if(PIZZERIA_HAVE_LLD)
  target_link_options(pizzeria_options INTERFACE -fuse-ld=lld)
endif()
# Every linked library stays loaded, so its self-registering components are always there.
target_link_options(pizzeria_options INTERFACE -Wl,--no-as-needed)
