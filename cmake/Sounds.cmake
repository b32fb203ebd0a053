# Sound effects and music: synthesised by our own tool (tools/synth_sounds.cpp) into WAV in the
# build tree, then encoded with lame into the build's generated asset root, Game/Sounds and
# Game/Music, one file per row of the sound and music tables. Part of the default build; re-runs
# only when the tool or the tables change. Include this after the tool and test targets exist
# (end of the root list).

get_filename_component(TW_SOUNDS_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

find_program(TW_LAME lame)
if(NOT TW_LAME)
  message(FATAL_ERROR
    "lame was not found: the build encodes the game's sounds and music to MP3 with it. "
    "Install the Debian package \"lame\" (apt-get install lame) and configure again.")
endif()

# The root list makes an executable of every tools/*.cpp; make it here only when included alone.
if(NOT TARGET synth_sounds)
  add_executable(synth_sounds ${TW_SOUNDS_ROOT}/tools/synth_sounds.cpp)
endif()
# Keeps synthesis quick in Debug and sanitizer builds.
target_compile_options(synth_sounds PRIVATE -O2)

set(TW_SOUND_TABLE ${TW_SOUNDS_ROOT}/assets/Game/DataTables/Sound.txt)
set(TW_MUSIC_TABLE ${TW_SOUNDS_ROOT}/assets/Game/DataTables/Music.txt)
set(TW_SOUND_WAV_DIR ${CMAKE_BINARY_DIR}/synth)
if(TW_ASSETS_FROM)
  set(TW_SOUND_WAV_DIR ${TW_ASSETS_FROM}/synth)
endif()
if(NOT DEFINED TW_GENERATED_ASSETS)
  set(TW_GENERATED_ASSETS ${CMAKE_BINARY_DIR}/assets)
endif()
set(TW_SOUND_ASSET_DIR ${TW_GENERATED_ASSETS}/Game)

# AssetName (column 3) of every row; the tool itself checks the tables and reports bad rows by
# file and line, so rows this reader cannot use are left to it.
function(tw_table_asset_names table out)
  file(READ ${table} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\r" "\n" text "${text}")
  # List separators and brackets inside a line would split or merge CMake list items.
  string(REGEX REPLACE "[][;]" "_" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(names)
  foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REPLACE "\t" ";" cols "${line}")
    list(LENGTH cols count)
    if(count LESS 4)
      continue()
    endif()
    list(GET cols 3 name)
    string(REGEX REPLACE "^\"+|\"+$" "" name "${name}")
    if(name MATCHES "^[A-Za-z0-9_][A-Za-z0-9_.-]*$")
      list(APPEND names ${name})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# Editing a table re-runs the configure step, so the file lists below stay true.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TW_SOUND_TABLE} ${TW_MUSIC_TABLE})
tw_table_asset_names(${TW_SOUND_TABLE} TW_SOUND_NAMES)
tw_table_asset_names(${TW_MUSIC_TABLE} TW_MUSIC_NAMES)

if(TW_ASSETS_FROM)
  # Only the tests of this tree need the tool; it makes no sounds here.
  set_target_properties(synth_sounds PROPERTIES EXCLUDE_FROM_ALL ON)
  add_custom_target(tw_sounds ALL
    COMMAND ${CMAKE_COMMAND} -DDIR=${TW_SOUND_ASSET_DIR}/Sounds -DWHAT=Sounds -P ${TW_SOUNDS_ROOT}/cmake/CheckAssets.cmake
    COMMAND ${CMAKE_COMMAND} -DDIR=${TW_SOUND_ASSET_DIR}/Music -DWHAT=Music -P ${TW_SOUNDS_ROOT}/cmake/CheckAssets.cmake
    COMMENT "Using the sounds and music of ${TW_ASSETS_FROM}"
    VERBATIM)
else()
set(tw_wavs)
set(tw_mp3s)
foreach(kind Sounds Music)
  if(kind STREQUAL "Sounds")
    set(names ${TW_SOUND_NAMES})
  else()
    set(names ${TW_MUSIC_NAMES})
  endif()
  foreach(name IN LISTS names)
    set(wav ${TW_SOUND_WAV_DIR}/${kind}/${name}.wav)
    set(mp3 ${TW_SOUND_ASSET_DIR}/${kind}/${name}.mp3)
    list(APPEND tw_wavs ${wav})
    list(APPEND tw_mp3s ${mp3})
    # lame writes gapless MP3 (its header carries the encoder delay and padding), which the
    # music loops need; written aside and renamed so a broken run leaves no half file.
    add_custom_command(OUTPUT ${mp3}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${TW_SOUND_ASSET_DIR}/${kind}
      COMMAND ${TW_LAME} --quiet --noreplaygain -q 2 -V 3 ${wav} ${mp3}.part
      COMMAND ${CMAKE_COMMAND} -E rename ${mp3}.part ${mp3}
      DEPENDS ${wav}
      COMMENT "Encoding ${kind}/${name}.mp3"
      VERBATIM)
  endforeach()
endforeach()

# Keyed to the tool's sources rather than its binary: the root links every tool against the
# engine, and an engine change that only relinks the tool must not re-synthesise everything (the
# output is deterministic). Naming the target in COMMAND still builds it first.
file(GLOB tw_synth_sources CONFIGURE_DEPENDS ${TW_SOUNDS_ROOT}/tools/synth/*.h)
list(APPEND tw_synth_sources ${TW_SOUNDS_ROOT}/tools/synth_sounds.cpp)

add_custom_command(OUTPUT ${tw_wavs}
  COMMAND synth_sounds --sounds ${TW_SOUND_TABLE} --music ${TW_MUSIC_TABLE} --out ${TW_SOUND_WAV_DIR}
  DEPENDS ${tw_synth_sources} ${TW_SOUND_TABLE} ${TW_MUSIC_TABLE}
  COMMENT "Synthesising sounds and music"
  VERBATIM)

add_custom_target(tw_sounds ALL DEPENDS ${tw_mp3s})
endif()

if(TARGET tests_tools_sounds)
  target_include_directories(tests_tools_sounds PRIVATE ${TW_SOUNDS_ROOT}/tools)
  target_link_libraries(tests_tools_sounds PRIVATE SDL2_mixer::SDL2_mixer SDL2::SDL2)
  target_compile_definitions(tests_tools_sounds PRIVATE TW_SYNTH_DIR="${TW_SOUND_WAV_DIR}")
  # The tests decode the encoded files, so build them first.
  add_dependencies(tests_tools_sounds tw_sounds)
endif()
