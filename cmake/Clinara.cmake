# One library per source folder (static; shared in the sanitized build, see CMakeLists.txt). Sources are picked up by glob so that a
# new file needs no CMake edit; CONFIGURE_DEPENDS re-runs the glob on build.
set(CLINARA_LIBRARIES "" CACHE INTERNAL "")

function(clinara_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} ${CLINARA_TIPO_BIBLIOTECA} ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  # Parsing Qt's headers is two thirds of each file's compile time, so files are compiled in
  # batches that parse them once. No precompiled headers: with GCC 12 loading a Qt PCH costs as
  # much as parsing the headers it holds. File-local names must therefore differ within a library.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  set(CLINARA_LIBRARIES ${CLINARA_LIBRARIES} ${name} CACHE INTERNAL "")
endfunction()
