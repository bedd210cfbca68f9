# One static library per source folder. Sources are picked up by glob so that a
# new file needs no CMake edit; CONFIGURE_DEPENDS re-runs the glob on build.
set(CLINARA_LIBRARIES "" CACHE INTERNAL "")

function(clinara_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set(pch <QtCore>)
  if(Qt6::Widgets IN_LIST ARG_DEPS)
    list(APPEND pch <QtGui> <QtWidgets>)
  endif()
  if(Qt6::Sql IN_LIST ARG_DEPS OR clinara_data IN_LIST ARG_DEPS)
    list(APPEND pch <QtSql>)
  endif()
  target_precompile_headers(${name} PRIVATE ${pch})
  set(CLINARA_LIBRARIES ${CLINARA_LIBRARIES} ${name} CACHE INTERNAL "")
endfunction()
