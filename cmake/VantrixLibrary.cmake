# vantrix_library(NAME [DEPENDS lib...] [LINKS target...] [EXCLUDE subfolder...])
# One static library per folder of src/, made of every .cpp below that folder, except the subfolders
# named in EXCLUDE (those are libraries of their own).
function(vantrix_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LINKS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(subfolder IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${subfolder}/")
  endforeach()
  if(sources)
    add_library(vantrix_${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(vantrix_${name} INTERFACE)  # a folder that has no code yet
    set(scope INTERFACE)
  endif()
  target_include_directories(vantrix_${name} ${scope} ${PROJECT_SOURCE_DIR}/src)
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(vantrix_${name} ${scope} vantrix_${dep})
  endforeach()
  target_link_libraries(vantrix_${name} ${scope} ${ARG_LINKS})
  set_property(GLOBAL APPEND PROPERTY VANTRIX_LIBRARIES vantrix_${name})
endfunction()

# vantrix_link_everything(TARGET): links every library of src/ (tools, benchmarks and fuzzers use any of them).
function(vantrix_link_everything target)
  get_property(libraries GLOBAL PROPERTY VANTRIX_LIBRARIES)
  target_link_libraries(${target} PRIVATE ${libraries})
endfunction()

# vantrix_test_suite(FOLDER [NO_CONTENT] [GAME_PROCESSES] [LOCK name] [TIMEOUT seconds] LIBS lib...): one
# GoogleTest program per folder of tests/.
# NO_CONTENT: its tests read nothing of the program folder, so it builds without the content.
# GAME_PROCESSES: its tests play through processes of the built game, minutes of them; the whole
# program, which checks that its tests do not disturb each other, runs only in the unsanitized tree.
function(vantrix_test_suite folder)
  cmake_parse_arguments(ARG "NO_CONTENT;GAME_PROCESSES" "LOCK;TIMEOUT" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(tests_${folder} ${sources})
  set_target_properties(tests_${folder} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(tests_${folder} PRIVATE vantrix_test_support ${ARG_LIBS})
  # Tests read the program folder the content build lays out (pictures, fonts, languages).
  foreach(content_target content content_languages content_skins content_sound)
    if(TARGET ${content_target} AND NOT ARG_NO_CONTENT)
      add_dependencies(tests_${folder} ${content_target})
    endif()
  endforeach()
  # LOCK names a resource the suite's tests must not share with each other at the same time.
  # TIMEOUT: seconds a test may take (120 unless given), for tests that play a stage in real time.
  set(timeout 120)
  if(ARG_TIMEOUT)
    set(timeout ${ARG_TIMEOUT})
  endif()
  set(properties TIMEOUT ${timeout})
  if(ARG_LOCK)
    list(APPEND properties RESOURCE_LOCK ${ARG_LOCK})
  endif()
  gtest_discover_tests(tests_${folder}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES ${properties}
    DISCOVERY_TIMEOUT 60)
  # ctest runs each test in a process of its own, which hides a test that leaves global state behind
  # for the next one: the whole program must pass as well.
  if(ARG_GAME_PROCESSES AND VANTRIX_SANITIZE)
    return()
  endif()
  add_test(NAME tests_${folder}.whole COMMAND tests_${folder} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(tests_${folder}.whole PROPERTIES TIMEOUT 1500)
  if(ARG_LOCK)
    set_tests_properties(tests_${folder}.whole PROPERTIES RESOURCE_LOCK ${ARG_LOCK})
  endif()
endfunction()
