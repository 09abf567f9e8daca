# Headers are included from the repository root ("engine/parse_node.h"), yet a target may
# only see the folders of the libraries it links. So no target gets the root itself: each
# folder has a root of its own in the build tree, include/<name>/, holding one link named
# after the source folder (include/platform_raster/platform/raster -> platform/raster). Including a
# header of a library that is not linked fails to compile.
function(expose_folder name root_var)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  set(${root_var} ${root} PARENT_SCOPE)
endfunction()

# <name> from <sources>, or headers alone when there are none, its headers seen through
# include/<name>/ by whoever links it.
#   exposed_library(<name> [SOURCES <file>...] [PUBLIC <library>...] [PRIVATE <library>...])
# PUBLIC for what the headers include, PRIVATE for what only the sources use.
function(exposed_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${name}: say PUBLIC or PRIVATE before ${arg_UNPARSED_ARGUMENTS}")
  endif()
  expose_folder(${name} root)
  if(arg_SOURCES)
    add_library(${name} STATIC ${arg_SOURCES})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  else()
    if(arg_PRIVATE)
      message(FATAL_ERROR "${name}: headers alone have no PRIVATE links")
    endif()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${arg_PUBLIC})
  endif()
endfunction()

# One library per source folder: every .cpp of the folder (and its subfolders) but main.cpp.
#   folder_library(<name> [PUBLIC <library>...] [PRIVATE <library>...])
function(folder_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  exposed_library(${name} SOURCES ${sources} ${ARGN})
endfunction()

# One test program per folder of tests/: every .cpp in it, run through CTest. It links the
# libraries it tests and the shared test helpers (test_support, "tests/...").
function(folder_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
