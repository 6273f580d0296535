# Precompiled headers for the libraries nearly every file includes: nlohmann-json and glm
# (through the scene fields), the standard containers, and GoogleTest in the tests.
# PIZZERIA_PCH=OFF builds without them (to check that every file includes what it uses).
option(PIZZERIA_PCH "Precompile the heaviest library headers" ON)

set(PIZZERIA_PCH_HEADERS
  <algorithm> <functional> <map> <memory> <string> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

# pizzeria_precompile_headers(target [EXTRA headers...])
function(pizzeria_precompile_headers target)
  if(PIZZERIA_PCH)
    target_precompile_headers(${target} PRIVATE ${PIZZERIA_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# Every test program shares one precompiled header (they compile alike), built once.
function(pizzeria_reuse_precompiled_headers target from)
  if(PIZZERIA_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
