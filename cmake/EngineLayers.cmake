# Which folders of engine/ may include which: the engine's layer diagram
# (docs/architecture.md draws it). Folders are listed from the bottom up; each names
# the folders it may include, and may name only folders listed before it, so the
# engine's folders never include one another round a loop. A folder includes itself
# freely. No engine file includes game/.
#
# engine/CMakeLists.txt runs the check when configuring; it also runs on its own:
#   cmake -DENGINE_DIR=path/to/engine -P cmake/EngineLayers.cmake
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

set(ENGINE_LAYERS
  "storage:"
  "routine:"
  "core: routine"
  "scene: core storage"
  "device: core"
  "audio: core scene"
  "input: core device scene"
  "physics: core scene storage"
  "nav: core physics scene storage"
  "anim: core scene storage"
  "ui: anim core device input scene"
  "render: anim core device scene"
  "render/text: core scene ui"
  "video: core render scene"
  "render/gl: core device render render/text scene ui video"
  "platform: audio core device input render/gl render/text storage ui")

# Fails with every include that breaks the table, naming the file and the line.
function(check_engine_layers engine_dir)
  set(declared "")
  foreach(entry IN LISTS ENGINE_LAYERS)
    string(FIND "${entry}" ":" colon)
    string(SUBSTRING "${entry}" 0 ${colon} folder)
    math(EXPR rest_start "${colon} + 1")
    string(SUBSTRING "${entry}" ${rest_start} -1 rest)
    separate_arguments(allowed UNIX_COMMAND "${rest}")
    foreach(below IN LISTS allowed)
      if(NOT below IN_LIST declared)
        message(FATAL_ERROR "the engine's layer table lets ${folder} include ${below}, which is not listed below it")
      endif()
    endforeach()
    list(APPEND declared ${folder})
    string(REPLACE "/" "_" key "${folder}")
    set(may_include_${key} ${allowed})
  endforeach()

  file(GLOB_RECURSE files RELATIVE ${engine_dir} ${engine_dir}/*.h ${engine_dir}/*.hpp ${engine_dir}/*.cpp ${engine_dir}/*.inl)
  list(SORT files)
  set(faults "")
  foreach(file IN LISTS files)
    get_filename_component(folder ${file} DIRECTORY)
    string(REPLACE "/" "_" key "${folder}")
    if(NOT folder IN_LIST declared)
      list(APPEND faults "engine/${file}: its folder engine/${folder} is not in the layer table (cmake/EngineLayers.cmake)")
      continue()
    endif()
    file(STRINGS ${engine_dir}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"](\\.\\./)*game/")
        list(APPEND faults "engine/${file} includes a game header (${line}); the engine must not know the game")
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]engine/([^\">]+)[\">]")
        set(header ${CMAKE_MATCH_1})
        get_filename_component(target ${header} DIRECTORY)
        if(NOT target STREQUAL folder AND NOT target IN_LIST may_include_${key})
          if(may_include_${key})
            string(REPLACE ";" " " allowed "${may_include_${key}}")
            set(allowed "only ${allowed}")
          else()
            set(allowed "no other engine folder")
          endif()
          list(APPEND faults "engine/${file} includes engine/${header}: ${folder} may include ${allowed}")
        endif()
      endif()
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "engine folders include what their layer may not (cmake/EngineLayers.cmake, docs/architecture.md):\n  ${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT ENGINE_DIR)
    message(FATAL_ERROR "give the engine folder: cmake -DENGINE_DIR=... -P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  check_engine_layers(${ENGINE_DIR})
  message(STATUS "engine layers: every include keeps to its layer")
endif()
