# dovrelle_sources(OUT folder): every .cpp below `folder`. A module or test folder that is missing
# or holds no source stops the configuration, so a renamed folder cannot drop its target silently.
function(dovrelle_sources out folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT found)
    message(FATAL_ERROR "${folder} is missing or holds no .cpp file; the build expects one there")
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# dovrelle_library(NAME DIRS dir... [EXCLUDE file...] LINKS target...)
# A static library made of every .cpp below the given folders of src/, so that adding a file
# to a module needs no edit here.
function(dovrelle_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LINKS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    dovrelle_sources(found ${PROJECT_SOURCE_DIR}/src/${dir})
    list(APPEND sources ${found})
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE)
    set(excluded ${PROJECT_SOURCE_DIR}/src/${ex})
    if(NOT excluded IN_LIST sources)
      message(FATAL_ERROR "${name} excludes src/${ex}, which is not one of its sources")
    endif()
    list(REMOVE_ITEM sources ${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} dovrelle_std PRIVATE dovrelle_warnings)
endfunction()

# dovrelle_test(NAME DIR LINKS target...): one GoogleTest executable of every .cpp in tests/DIR.
function(dovrelle_test name)
  cmake_parse_arguments(ARG "" "DIR" "LINKS" ${ARGN})
  dovrelle_sources(sources ${PROJECT_SOURCE_DIR}/tests/${ARG_DIR})
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} dovrelle_test_support GTest::gtest_main GTest::gmock dovrelle_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "DOVRELLE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
