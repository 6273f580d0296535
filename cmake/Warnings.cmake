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
# Every linked library stays loaded, so its self-registering components are always there.
target_link_options(pizzeria_options INTERFACE -Wl,--no-as-needed)
